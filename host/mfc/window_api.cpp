/*
 * Carries out the window functions of the Win32 API on plain memory: a handle points straight at
 * its HWND__, and the functions read or change its fields and send the messages a change calls
 * for. SendMessageW and the posted path meet in deliver, which offers a message to the attached
 * MFC object first and otherwise to the class procedure. Handles are tested with isLiveWindow
 * before they are dereferenced, so a stale or null handle yields 0, FALSE or null. The dialog
 * functions look a control up by id and then mostly reuse the general ones.
 */
#include "hostapi/mfc/window_api.h"

#include <algorithm>
#include <cwctype>

#include "host/mfc/message_queue.h"
#include "host/mfc/window.h"
#include "hostapi/mfc/wnd.h"

namespace Korb {

// The order matters: the window enters the table first, the object is attached next and WM_CREATE
// comes last, so its handler can already use the handle. A handler that answers -1 refuses the
// creation; the window is then destroyed again, which also detaches the object and calls its
// PostNcDestroy.
HWND createWindow(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, const RECT& rect,
                  HWND parent, UINT id, LPVOID param, CWnd* attach) {
  const WindowClass* windowClass = className != nullptr ? findWindowClass(className) : nullptr;
  if (windowClass == nullptr) {
    return nullptr;
  }
  HWND window = makeWindow(*windowClass, exStyle, text, style, rect, parent, id);
  if (window == nullptr) {
    return nullptr;
  }
  // Both directions of the link are set here; detachObject clears both when the window goes.
  if (attach != nullptr) {
    window->attached = attach;
    attach->m_hWnd = window;
  }
  CREATESTRUCTW create;
  create.lpCreateParams = param;
  create.hwndParent = parent;
  create.x = rect.left;
  create.y = rect.top;
  create.cx = rect.right - rect.left;
  create.cy = rect.bottom - rect.top;
  create.style = static_cast<LONG>(style);
  create.lpszName = text;
  create.lpszClass = className;
  create.dwExStyle = exStyle;
  if (SendMessageW(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    destroyWindowTree(window);
    return nullptr;
  }
  return window;
}

}  // namespace Korb

namespace {

using Korb::isLiveWindow;

// Sums the offsets from the window up to its top-level ancestor, whose rectangle is already in
// screen coordinates; the owner of a top-level window adds nothing. A child at (10, 20) in a
// dialog at (100, 50) gives (110, 70). No frame or caption is counted, so the client origin is the
// window's own corner.
POINT clientOrigin(HWND window) {
  POINT origin;
  for (HWND w = window; isLiveWindow(w); w = w->isChild() ? w->parent : nullptr) {
    origin.x += w->rect.left;
    origin.y += w->rect.top;
    if (!w->isChild()) {
      break;
    }
  }
  return origin;
}

// Expects window->rect to hold the new rectangle already and `before` to be a copy of the old one.
// Position and size are compared separately, so a pure move sends no WM_SIZE.
void sendSizeAndMove(HWND window, const RECT& before) {
  const RECT& after = window->rect;
  if (after.left != before.left || after.top != before.top) {
    SendMessageW(window, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(after.left), static_cast<WORD>(after.top)));
  }
  const LONG width = after.right - after.left;
  const LONG height = after.bottom - after.top;
  if (width != before.right - before.left || height != before.bottom - before.top) {
    SendMessageW(window, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
  }
}

// A strict parse: blanks around the number are dropped, a minus is taken only when signed, and
// anything else but digits fails. " -42 " gives -42 when signed and fails when unsigned; a lone
// "-" fails because no digit is left.
bool readInteger(const std::wstring& text, bool isSigned, long long& value) {
  std::size_t at = 0;
  while (at < text.size() && std::iswspace(text[at])) {
    ++at;
  }
  std::size_t end = text.size();
  while (end > at && std::iswspace(text[end - 1])) {
    --end;
  }
  bool negative = false;
  if (isSigned && at < end && text[at] == L'-') {
    negative = true;
    ++at;
  }
  if (at == end) {
    return false;
  }
  long long magnitude = 0;
  for (; at < end; ++at) {
    if (!std::iswdigit(text[at])) {
      return false;
    }
    magnitude = magnitude * 10 + (text[at] - L'0');
    // Checked after each digit, so the next multiplication by ten stays far inside long long
    // however long the text is. 4294967295 passes, 4294967296 does not.
    if (magnitude > 0xFFFFFFFFLL) {
      return false;
    }
  }
  value = negative ? -magnitude : magnitude;
  // The signed range is narrower than the limit in the loop: -2147483648 passes, 2147483648 does
  // not.
  return isSigned ? (value >= INT32_MIN && value <= INT32_MAX) : true;
}

}  // namespace

HWND CreateWindowExW(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, UINT_PTR menuOrId, HINSTANCE, LPVOID param) {
  const RECT rect{x, y, x + width, y + height};
  return Korb::createWindow(exStyle, className, windowName, style, rect, parent, static_cast<UINT>(menuOrId),
                            param, nullptr);
}

BOOL DestroyWindow(HWND window) {
  if (!isLiveWindow(window)) {
    return FALSE;
  }
  Korb::destroyWindowTree(window);
  return TRUE;
}

BOOL IsWindow(HWND window) {
  return isLiveWindow(window) ? TRUE : FALSE;
}

namespace {

// Whether the message being handled came from the queue; a send inside it is a send again.
thread_local bool handlingPosted = false;

LRESULT deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool posted) {
  if (!isLiveWindow(window)) {
    return 0;
  }
  // Saved and put back because deliveries nest: a send made while a posted message is handled sets
  // the flag to false, and it must read true again once that send returns.
  const bool outer = handlingPosted;
  handlingPosted = posted;
  const LRESULT result = window->attached != nullptr ? window->attached->WindowProc(message, wParam, lParam)
                                                     : window->procedure(window, message, wParam, lParam);
  handlingPosted = outer;
  return result;
}

}  // namespace

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return deliver(window, message, wParam, lParam, false);
}

LRESULT Korb::deliverPostedMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return deliver(window, message, wParam, lParam, true);
}

BOOL InPostedMessage() {
  return handlingPosted ? TRUE : FALSE;
}

// Goes past the attached object straight to the class procedure, so an object can pass a message
// on from its own WindowProc without getting it back.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return isLiveWindow(window) ? window->procedure(window, message, wParam, lParam) : 0;
}

HWND GetParent(HWND window) {
  return isLiveWindow(window) ? window->parent : nullptr;
}

// Searches direct children only, in the order they were made; of two with the same id the first
// wins.
HWND GetDlgItem(HWND dialog, int id) {
  if (!isLiveWindow(dialog)) {
    return nullptr;
  }
  for (HWND child : dialog->children) {
    if (static_cast<int>(child->id) == id) {
      return child;
    }
  }
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  return isLiveWindow(window) ? static_cast<int>(window->id) : 0;
}

HWND GetWindow(HWND window, UINT relation) {
  if (!isLiveWindow(window)) {
    return nullptr;
  }
  if (relation == GW_CHILD) {
    return window->children.empty() ? nullptr : window->children.front();
  }
  // Sibling order is kept only in a parent's list, so a top-level window has no next or previous
  // one here; other relations answer null too.
  if (!window->isChild() || (relation != GW_HWNDNEXT && relation != GW_HWNDPREV)) {
    return nullptr;
  }
  const auto& siblings = window->parent->children;
  auto at = std::find(siblings.begin(), siblings.end(), window);
  if (relation == GW_HWNDNEXT) {
    return at + 1 != siblings.end() ? *(at + 1) : nullptr;
  }
  return at != siblings.begin() ? *(at - 1) : nullptr;
}

int GetClassNameW(HWND window, wchar_t* buffer, int bufferSize) {
  if (!isLiveWindow(window) || bufferSize <= 0) {
    return 0;
  }
  return static_cast<int>(
      Korb::copyText(window->className, static_cast<WPARAM>(bufferSize), reinterpret_cast<LPARAM>(buffer)));
}

BOOL SetWindowTextW(HWND window, const wchar_t* text) {
  // WM_SETTEXT answers TRUE when the text was taken (a drop-down list answers CB_ERR otherwise).
  return isLiveWindow(window) && SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) > 0;
}

// A dead handle needs no check of its own: the send answers 0 for it.
int GetWindowTextW(HWND window, wchar_t* buffer, int bufferSize) {
  if (bufferSize <= 0) {
    return 0;
  }
  return static_cast<int>(
      SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(bufferSize), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND window) {
  return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  if (!isLiveWindow(window)) {
    return 0;
  }
  switch (index) {
    case GWL_STYLE:
      return window->style;
    case GWL_EXSTYLE:
      return window->exStyle;
    case GWL_ID:
      return window->id;
    default:
      return 0;
  }
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  if (!isLiveWindow(window)) {
    return 0;
  }
  // Read before the switch overwrites the field. No message is sent for the change, so altering
  // WS_VISIBLE or WS_DISABLED here tells the window nothing, unlike ShowWindow and EnableWindow.
  const LONG_PTR previous = GetWindowLongPtrW(window, index);
  switch (index) {
    case GWL_STYLE:
      window->style = static_cast<DWORD>(value);
      break;
    case GWL_EXSTYLE:
      window->exStyle = static_cast<DWORD>(value);
      break;
    case GWL_ID:
      window->id = static_cast<UINT>(value);
      break;
    default:
      return 0;
  }
  return previous;
}

// Answers whether the window was disabled before, not whether the call worked.
BOOL EnableWindow(HWND window, BOOL enable) {
  if (!isLiveWindow(window)) {
    return FALSE;
  }
  const bool wasDisabled = (window->style & WS_DISABLED) != 0;
  window->style = enable ? (window->style & ~WS_DISABLED) : (window->style | WS_DISABLED);
  // True only when the state changes: a disabled window being enabled, or an enabled one being
  // disabled.
  if (wasDisabled == (enable != FALSE)) {
    SendMessageW(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  }
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
  return isLiveWindow(window) && (window->style & WS_DISABLED) == 0;
}

BOOL ShowWindow(HWND window, int command) {
  if (!isLiveWindow(window)) {
    return FALSE;
  }
  const bool wasVisible = (window->style & WS_VISIBLE) != 0;
  const bool show = command != SW_HIDE;
  if (wasVisible != show) {
    // Told before the change, as a window about to be shown or hidden is.
    WINDOWPOS change{window,
                     nullptr,
                     0,
                     0,
                     0,
                     0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW)};
    SendMessageW(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&change));
    // The handler may have destroyed the window, and its style can then no longer be touched.
    if (!isLiveWindow(window)) {
      return wasVisible ? TRUE : FALSE;
    }
  }
  window->style = show ? (window->style | WS_VISIBLE) : (window->style & ~WS_VISIBLE);
  // Minimizing has also set WS_VISIBLE above, since only SW_HIDE hides. SW_SHOW leaves the
  // minimized state as it is.
  if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED) {
    window->style |= WS_MINIMIZE;
  } else if (command == SW_RESTORE || command == SW_SHOWNORMAL) {
    window->style &= ~WS_MINIMIZE;
  }
  if (wasVisible != show) {
    SendMessageW(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  }
  return wasVisible ? TRUE : FALSE;
}

// A child is visible only if its whole chain of parents up to the top-level window is. A hidden
// owner does not count, as the walk stops before it.
BOOL IsWindowVisible(HWND window) {
  for (HWND w = window; isLiveWindow(w); w = w->parent) {
    if ((w->style & WS_VISIBLE) == 0) {
      return FALSE;
    }
    if (!w->isChild()) {
      return TRUE;
    }
  }
  return FALSE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
  if (!isLiveWindow(window)) {
    return FALSE;
  }
  const RECT before = window->rect;
  RECT& rect = window->rect;
  // The right and bottom edges are derived from the old left and top, so they are set before
  // those. Moving (10, 10, 110, 60) to (30, 40) gives (30, 40, 130, 90).
  if ((flags & SWP_NOMOVE) == 0) {
    rect.right = x + (rect.right - rect.left);
    rect.bottom = y + (rect.bottom - rect.top);
    rect.left = x;
    rect.top = y;
  }
  // Works from the corner just moved: 50 by 20 then makes it (30, 40, 80, 60). Negative sizes
  // become 0, so the rectangle is not turned inside out.
  if ((flags & SWP_NOSIZE) == 0) {
    rect.right = rect.left + std::max(width, 0);
    rect.bottom = rect.top + std::max(height, 0);
  }
  // Sent once both changes are in place, so a WM_MOVE handler already reads the new size as well.
  sendSizeAndMove(window, before);
  if ((flags & SWP_SHOWWINDOW) != 0) {
    ShowWindow(window, SW_SHOW);
  } else if ((flags & SWP_HIDEWINDOW) != 0) {
    ShowWindow(window, SW_HIDE);
  }
  return TRUE;
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
  if (!isLiveWindow(window) || rect == nullptr) {
    return FALSE;
  }
  // A child's rectangle is relative to its parent, so the parent's client origin is added; a
  // top-level one is in screen coordinates already.
  const POINT origin = window->isChild() ? clientOrigin(window->parent) : POINT{};
  *rect = window->rect;
  rect->left += origin.x;
  rect->right += origin.x;
  rect->top += origin.y;
  rect->bottom += origin.y;
  return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
  if (!isLiveWindow(window) || rect == nullptr) {
    return FALSE;
  }
  *rect = RECT{0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  if (!isLiveWindow(window) || point == nullptr) {
    return FALSE;
  }
  const POINT origin = clientOrigin(window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  if (!isLiveWindow(window) || point == nullptr) {
    return FALSE;
  }
  const POINT origin = clientOrigin(window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

// Nothing is queued for painting; the answer only says whether the window is live.
BOOL InvalidateRect(HWND window, LPCRECT, BOOL) {
  return IsWindow(window);
}

BOOL UpdateWindow(HWND window) {
  return IsWindow(window);
}

BOOL SetDlgItemTextW(HWND dialog, int id, const wchar_t* text) {
  return SetWindowTextW(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemTextW(HWND dialog, int id, wchar_t* buffer, int bufferSize) {
  return static_cast<UINT>(GetWindowTextW(GetDlgItem(dialog, id), buffer, bufferSize));
}

// The same bits have two readings: 0xFFFFFFFF is written as "-1" when signed and as "4294967295"
// otherwise.
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  const std::wstring text =
      isSigned ? std::to_wstring(static_cast<int>(value)) : std::to_wstring(static_cast<unsigned>(value));
  return SetDlgItemTextW(dialog, id, text.c_str());
}

// Zero is a valid number and also the answer on failure; only `translated` tells them apart. A
// signed -1 comes back as 4294967295, for the caller to cast to int. The text is read from the
// window's field, without a WM_GETTEXT that an attached object could answer.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  HWND control = GetDlgItem(dialog, id);
  long long value = 0;
  const bool ok = control != nullptr && readInteger(control->text, isSigned != FALSE, value);
  if (translated != nullptr) {
    *translated = ok ? TRUE : FALSE;
  }
  return ok ? static_cast<UINT>(value) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND button = GetDlgItem(dialog, id);
  if (button == nullptr) {
    return FALSE;
  }
  SendMessageW(button, BM_SETCHECK, check, 0);
  return TRUE;
}

// For a missing button the send gets a null handle and answers 0, the same value as BST_UNCHECKED.
UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}

// Both ends of the id range are included, and ids without a control are skipped. With a checkId
// outside the range, every button found is told to uncheck.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  if (!isLiveWindow(dialog)) {
    return FALSE;
  }
  for (int id = firstId; id <= lastId; ++id) {
    if (HWND button = GetDlgItem(dialog, id)) {
      SendMessageW(button, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
  return TRUE;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(GetDlgItem(dialog, id), message, wParam, lParam);
}

BOOL IsIconic(HWND window) {
  return isLiveWindow(window) && (window->style & WS_MINIMIZE) != 0 ? TRUE : FALSE;
}
