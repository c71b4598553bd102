/*
 * Implements the combo box control as a window procedure over a per-window record of items, chosen
 * index and edit selection. Messages that add or remove items also shift the chosen index, so it
 * keeps naming the same item. The shown text lives in the window itself, and choosing an item
 * copies the item's text there. Choosing by message tells the parent nothing; chooseItem plays the
 * user, sending the selection message first and the notice after it.
 */
#include <algorithm>

#include "host/mfc/item_list.h"
#include "host/mfc/standard_controls.h"
#include "hostapi/mfc/controls.h"

namespace Korb {

namespace {

struct ComboBoxData : WindowData {
  ItemList items;
  // Is -1 when no item is chosen; otherwise it must be a valid index into items.
  int current = -1;
  // The edit selection runs from editStart up to but not including editEnd; equal values mean a
  // bare caret.
  std::size_t editStart = 0;
  std::size_t editEnd = 0;
  std::size_t limit = 0x7FFFFFFE;
};

const wchar_t* textArgument(LPARAM lParam) {
  return lParam != 0 ? reinterpret_cast<const wchar_t*>(lParam) : L"";
}
// Goes through the signed type so that a WPARAM made from -1 comes back as -1.
int indexArgument(WPARAM wParam) {
  return static_cast<int>(static_cast<std::intptr_t>(wParam));
}
bool isEditable(HWND window) {
  // The low two bits of the style hold the combo box kind as a number, not as separate flags.
  return (window->style & 0x3) != CBS_DROPDOWNLIST;
}

void select(HWND window, ComboBoxData& data, int index) {
  // An index outside the list is how a caller clears the choice: current becomes -1 and the text
  // empty.
  data.current = data.items.valid(index) ? index : -1;
  window->text = data.current >= 0 ? data.items.at(data.current).text : L"";
  data.editStart = 0;
  data.editEnd = window->text.size();
}

// A character typed into the edit part. The list's selection goes: the text no longer need be an item.
LRESULT typeCharacter(HWND window, ComboBoxData& data, wchar_t ch) {
  if (!isEditable(window) || (ch < 0x20 && ch != VK_BACK)) {
    return 0;
  }
  std::wstring& text = window->text;
  // The text can change without the selection following it. The end is clamped first and the start
  // against it, which gives start <= end <= size before anything is erased.
  data.editEnd = std::min(data.editEnd, text.size());
  data.editStart = std::min(data.editStart, data.editEnd);
  if (ch == VK_BACK) {
    // Backspace with a bare caret takes in the character before it; with a selection it erases
    // just the selection.
    if (data.editStart == data.editEnd && data.editStart > 0) {
      --data.editStart;
    }
    text.erase(data.editStart, data.editEnd - data.editStart);
  } else {
    // Tests the length after the selection is replaced. With limit 5 and five characters, two of
    // them selected, 5 - 2 + 1 = 4 fits; with none selected, 6 is refused and nothing changes.
    if (text.size() - (data.editEnd - data.editStart) + 1 > data.limit) {
      return 0;
    }
    text.replace(data.editStart, data.editEnd - data.editStart, 1, ch);
    ++data.editStart;
  }
  data.editEnd = data.editStart;
  data.current = -1;
  // Both notices go out after the text, caret and current are set, so a parent that reads the
  // control sees the new state.
  notifyParent(window, CBN_EDITUPDATE);
  notifyParent(window, CBN_EDITCHANGE);
  return 0;
}

LRESULT comboBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* data = windowData<ComboBoxData>(window);
  if (data == nullptr) {
    return defaultWindowProcedure(window, message, wParam, lParam);
  }
  ItemList& items = data->items;
  switch (message) {
    case CB_ADDSTRING: {
      const int index = items.add(textArgument(lParam), (window->style & CBS_SORT) != 0);
      // A sorted insert can land before the chosen item: with current 2 and a new item at 1, the
      // choice moves to 3. A current of -1 is never shifted.
      if (data->current >= index) {
        ++data->current;
      }
      return index;
    }
    case CB_INSERTSTRING: {
      const int index = items.insert(indexArgument(wParam), textArgument(lParam));
      // A failed insert gives a negative index, and current >= -1 would hold even with nothing
      // chosen, so the sign is tested first.
      if (index >= 0 && data->current >= index) {
        ++data->current;
      }
      return index >= 0 ? index : CB_ERR;
    }
    case CB_DELETESTRING: {
      const int index = indexArgument(wParam);
      if (!items.remove(index)) {
        return CB_ERR;
      }
      // With current 3, deleting item 1 gives 2, deleting item 3 gives -1 and deleting item 5
      // leaves 3.
      data->current =
          data->current == index ? -1 : (data->current > index ? data->current - 1 : data->current);
      return items.count();
    }
    case CB_RESETCONTENT:
      items.clear();
      data->current = -1;
      // The text of a drop-down list can only be an item's, so it goes with the items.
      if (!isEditable(window)) {
        window->text.clear();
      }
      return 0;
    case CB_GETCOUNT:
      return items.count();
    case CB_SETCURSEL: {
      const int index = indexArgument(wParam);
      select(window, *data, index);
      return items.valid(index) ? index : CB_ERR;
    }
    case CB_GETCURSEL:
      return data->current;
    case CB_GETLBTEXT: {
      const int index = indexArgument(wParam);
      if (!items.valid(index)) {
        return CB_ERR;
      }
      // The caller's buffer must hold the text and its terminator; CB_GETLBTEXTLEN reports the
      // length without the terminator.
      return copyText(items.at(index).text, items.at(index).text.size() + 1, lParam);
    }
    case CB_GETLBTEXTLEN: {
      const int index = indexArgument(wParam);
      return items.valid(index) ? static_cast<LRESULT>(items.at(index).text.size()) : CB_ERR;
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
      const int found =
          items.find(indexArgument(wParam), textArgument(lParam), message == CB_FINDSTRINGEXACT);
      return found >= 0 ? found : CB_ERR;
    }
    case CB_SELECTSTRING: {
      const int found = items.find(indexArgument(wParam), textArgument(lParam), false);
      // A search that finds nothing leaves the present choice and text as they are.
      if (found >= 0) {
        select(window, *data, found);
      }
      return found >= 0 ? found : CB_ERR;
    }
    case CB_GETITEMDATA: {
      const int index = indexArgument(wParam);
      return items.valid(index) ? static_cast<LRESULT>(items.at(index).data) : CB_ERR;
    }
    case CB_SETITEMDATA: {
      const int index = indexArgument(wParam);
      if (!items.valid(index)) {
        return CB_ERR;
      }
      items.at(index).data = static_cast<DWORD_PTR>(lParam);
      return 0;
    }
    case CB_GETEDITSEL:
      if (wParam != 0) {
        *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(data->editStart);
      }
      if (lParam != 0) {
        *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(data->editEnd);
      }
      // The packed result keeps 16 bits of each position, so 70000 comes back as 4464; the two
      // optional pointers receive the whole value.
      return MAKELRESULT(static_cast<WORD>(data->editStart), static_cast<WORD>(data->editEnd));
    case CB_SETEDITSEL: {
      if (!isEditable(window)) {
        return CB_ERR;
      }
      // Read as signed 16-bit values, so 0xFFFF means -1; an end of -1 stands for the end of the
      // text.
      const auto start = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      const auto end = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
      const std::size_t size = window->text.size();
      data->editStart =
          start < 0 ? data->editEnd : std::min<std::size_t>(static_cast<std::size_t>(start), size);
      data->editEnd = end < 0 ? size : std::min<std::size_t>(static_cast<std::size_t>(end), size);
      // A start beyond the end collapses to a caret at the end: 5 and 2 become 2 and 2.
      data->editStart = std::min(data->editStart, data->editEnd);
      return TRUE;
    }
    case CB_LIMITTEXT:
      // Zero restores the default limit.
      data->limit = wParam != 0 ? static_cast<std::size_t>(wParam) : 0x7FFFFFFE;
      return TRUE;
    case WM_SETTEXT: {
      const std::wstring text = textArgument(lParam);
      if (!isEditable(window)) {
        // A drop-down list shows only its items: the text chooses the item that has it.
        const int found = items.find(-1, text, true);
        if (found < 0) {
          return CB_ERR;
        }
        select(window, *data, found);
        return TRUE;
      }
      window->text = text;
      data->editStart = data->editEnd = 0;
      return TRUE;
    }
    case WM_CHAR:
      return typeCharacter(window, *data, static_cast<wchar_t>(wParam));
    case WM_SETFOCUS:
      notifyParent(window, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      notifyParent(window, CBN_KILLFOCUS);
      return 0;
    default:
      return defaultWindowProcedure(window, message, wParam, lParam);
  }
}

}  // namespace

WindowClass comboBoxWindowClass() {
  // The data factory must create a ComboBoxData, because the procedure reads the window's data as
  // that type.
  return {WC_COMBOBOX, &comboBoxProcedure, [] { return std::unique_ptr<CWnd>(new CComboBox); },
          [] { return std::unique_ptr<WindowData>(new ComboBoxData); }};
}

bool chooseItem(HWND control, int index) {
  // A user cannot pick from a disabled or hidden control, so the choice is refused before any
  // message is sent.
  if (!IsWindowEnabled(control) || !IsWindowVisible(control)) {
    return false;
  }
  if (hasWindowClass(control, WC_COMBOBOX)) {
    if (SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == CB_ERR) {
      return false;
    }
    notifyParent(control, CBN_SELCHANGE);
    return true;
  }
  if (hasWindowClass(control, WC_LISTBOX)) {
    if (SendMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0) == LB_ERR) {
      return false;
    }
    // A list box reports its selection only when its style asks for it; the choice still counts as
    // made.
    if ((control->style & LBS_NOTIFY) != 0) {
      notifyParent(control, LBN_SELCHANGE);
    }
    return true;
  }
  return false;
}

}  // namespace Korb
