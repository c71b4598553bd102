/*
 * Runs the host's edit and static controls as window procedures with data kept per window, and
 * describes them, along with a plain window class, as WindowClass records. The text itself lives
 * in the window, while EditData keeps the selection, the modified flag and the limit, so whatever
 * changes the text must also keep the selection inside it. Typed characters and EM_REPLACESEL
 * share one replacement routine and then tell the parent, but only if the text really differs.
 * Static controls hold just a bitmap handle and ask the parent for their background colour.
 */
#include <algorithm>
#include <cwctype>
#include <utility>

#include "host/mfc/standard_controls.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/controls.h"

namespace Korb {

namespace {

constexpr std::size_t kDefaultLimit = 30000;

// Offsets count wchar_t units from the start of the text, with selectionStart never above
// selectionEnd. When the two are equal they mark the caret.
struct EditData : WindowData {
  std::size_t selectionStart = 0;
  std::size_t selectionEnd = 0;
  bool modified = false;
  // Consulted only when an ordinary character is typed; WM_SETTEXT and EM_REPLACESEL may store
  // longer text.
  std::size_t limit = kDefaultLimit;
};

bool isMultiline(HWND window) {
  return (window->style & ES_MULTILINE) != 0;
}

void textChanged(HWND window) {
  notifyParent(window, EN_UPDATE);
  notifyParent(window, EN_CHANGE);
}

// Accepts the ends in either order and cuts them to the text. With five characters, (4, 2) selects
// 2 to 4, (0, -1) selects everything and (9, 9) puts the caret at 5.
void setSelection(EditData& data, const std::wstring& text, long start, long end) {
  const auto size = static_cast<long>(text.size());
  if (start < 0) {  // -1 takes the selection away and leaves the caret where it was
    data.selectionStart = data.selectionEnd;
    return;
  }
  if (end < 0 || end > size) {
    end = size;
  }
  start = std::min(start, size);
  data.selectionStart = static_cast<std::size_t>(std::min(start, end));
  data.selectionEnd = static_cast<std::size_t>(std::max(start, end));
}

// Leaves the caret behind the inserted text: replacing 1 to 3 of "abcd" with "X" gives "aXd" and
// caret 2. Notices and the modified flag are left to the callers.
void replaceSelection(HWND window, EditData& data, const std::wstring& with) {
  std::wstring& text = window->text;
  data.selectionEnd = std::min(data.selectionEnd, text.size());
  data.selectionStart = std::min(data.selectionStart, data.selectionEnd);
  text.replace(data.selectionStart, data.selectionEnd - data.selectionStart, with);
  data.selectionStart += with.size();
  data.selectionEnd = data.selectionStart;
}

// A typed character, as the keyboard gives it.
LRESULT typeCharacter(HWND window, EditData& data, wchar_t ch) {
  if ((window->style & ES_READONLY) != 0) {
    return 0;
  }
  const std::wstring before = window->text;
  if (ch == VK_BACK) {
    if (data.selectionStart == data.selectionEnd && data.selectionStart > 0) {
      // Stretching the empty selection over the character before the caret lets the common
      // replacement delete it.
      --data.selectionStart;
    }
    replaceSelection(window, data, L"");
  } else if (ch == VK_RETURN) {
    if (!isMultiline(window) || (window->style & ES_WANTRETURN) == 0) {
      return 0;
    }
    replaceSelection(window, data, L"\r\n");
  } else if (ch < 0x20) {
    // Backspace and Return are below 0x20 too, so they have to be tested before this branch drops
    // the other control characters.
    return 0;
  } else {
    if ((window->style & ES_NUMBER) != 0 && !std::iswdigit(ch)) {
      return 0;
    }
    const std::size_t selected = data.selectionEnd - data.selectionStart;
    // The selected characters are about to go, so they do not count. With limit 10 and 10
    // characters, 3 of them selected, 10 - 3 + 1 = 8 fits; with none selected, 11 does not.
    if (window->text.size() - selected + 1 > data.limit) {
      notifyParent(window, EN_MAXTEXT);
      return 0;
    }
    replaceSelection(window, data, std::wstring(1, ch));
  }
  if (window->text == before) {
    return 0;  // a backspace at the start changes nothing
  }
  // Set before the notices, so that a parent asking EM_GETMODIFY from its EN_CHANGE handler
  // already gets TRUE.
  data.modified = true;
  textChanged(window);
  return 0;
}

LRESULT editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* data = windowData<EditData>(window);
  if (data == nullptr) {
    return defaultWindowProcedure(window, message, wParam, lParam);
  }
  switch (message) {
    case WM_SETTEXT: {
      // Setting the text it holds already is no change: nobody is told.
      const std::wstring before =
          std::exchange(window->text, lParam != 0 ? reinterpret_cast<const wchar_t*>(lParam) : L"");
      // The old offsets may lie beyond the new text, so the caret returns to the start.
      data->selectionStart = data->selectionEnd = 0;
      data->modified = false;
      // As in Windows, a multiline edit sends no change notices for WM_SETTEXT.
      if (!isMultiline(window) && window->text != before) {
        textChanged(window);
      }
      return TRUE;
    }
    case WM_CHAR:
      return typeCharacter(window, *data, static_cast<wchar_t>(wParam));
    case EM_SETSEL:
      // Going through the signed type keeps a -1 start negative, which setSelection relies on.
      setSelection(*data, window->text, static_cast<long>(static_cast<std::intptr_t>(wParam)),
                   static_cast<long>(lParam));
      return 0;
    case EM_GETSEL:
      if (wParam != 0) {
        *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(data->selectionStart);
      }
      if (lParam != 0) {
        *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(data->selectionEnd);
      }
      // Each half holds 16 bits, so offset 70000 comes back as 4464 here; the pointers receive the
      // full values.
      return MAKELRESULT(static_cast<WORD>(data->selectionStart), static_cast<WORD>(data->selectionEnd));
    case EM_REPLACESEL: {
      const std::wstring before = window->text;
      replaceSelection(window, *data, lParam != 0 ? reinterpret_cast<const wchar_t*>(lParam) : L"");
      if (window->text != before) textChanged(window);
      return 0;
    }
    case EM_GETMODIFY:
      return data->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      data->modified = wParam != 0;
      return 0;
    case EM_LIMITTEXT:
      // Zero asks for the largest limit, not for an edit that takes nothing.
      data->limit = wParam != 0 ? static_cast<std::size_t>(wParam) : 0x7FFFFFFE;
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(data->limit);
    case EM_SETREADONLY:
      window->style = wParam != 0 ? (window->style | ES_READONLY) : (window->style & ~ES_READONLY);
      return TRUE;
    case WM_SETFOCUS:
      notifyParent(window, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      notifyParent(window, EN_KILLFOCUS);
      return 0;
    default:
      return defaultWindowProcedure(window, message, wParam, lParam);
  }
}

}  // namespace

bool takesTypedText(HWND window) {
  if (hasWindowClass(window, WC_EDIT)) {
    return (window->style & ES_READONLY) == 0;
  }
  // The low two style bits hold the kind of combo box, so they are compared as one value; a
  // drop-down list has no edit field to type into.
  return hasWindowClass(window, WC_COMBOBOX) && (window->style & 0x3) != CBS_DROPDOWNLIST;
}

WindowClass editWindowClass() {
  return {WC_EDIT, &editProcedure, [] { return std::unique_ptr<CWnd>(new CEdit); },
          [] { return std::unique_ptr<WindowData>(new EditData); }};
}

namespace {

struct StaticData : WindowData {
  LRESULT bitmap = 0;
};

// An image message for another image type, or for a window without data, answers 0 before data is
// used.
LRESULT staticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* data = windowData<StaticData>(window);
  if ((message == STM_SETIMAGE || message == STM_GETIMAGE) && (data == nullptr || wParam != IMAGE_BITMAP)) {
    return 0;
  }
  // The previous handle goes back to the sender and is not deleted here.
  if (message == STM_SETIMAGE) return std::exchange(data->bitmap, lParam);
  if (message == STM_GETIMAGE) return data->bitmap;
  if (message == WM_ERASEBKGND) {
    return eraseWithControlColor(window, reinterpret_cast<HDC>(wParam), WM_CTLCOLORSTATIC, GetParent(window));
  }
  return defaultWindowProcedure(window, message, wParam, lParam);
}

}  // namespace

WindowClass staticWindowClass() {
  return {WC_STATIC, &staticProcedure, [] { return std::unique_ptr<CWnd>(new CStatic); },
          [] { return std::unique_ptr<WindowData>(new StaticData); }};
}

WindowClass plainWindowClass() {
  // Without factories, this class supplies neither a CWnd object nor window data of its own.
  return {L"AfxWnd", &defaultWindowProcedure, nullptr, nullptr};
}

}  // namespace Korb
