/*
 * Gives dialogs their window procedure and their Enter and Escape keys. IsDialogMessageW picks the
 * two keys out of the message stream, and pressEnter and pressEscape turn them into the WM_COMMAND
 * that a button click would send. Closing the window takes the same way as a cancel. The default
 * button is the one set by DM_SETDEFID, kept with each window, or else one found by its style.
 */
#include "host/mfc/dialog_window.h"

#include "host/mfc/focus.h"
#include "host/mfc/standard_controls.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/dialog.h"

namespace Korb {

namespace {

struct DialogData : WindowData {
  UINT defaultId = 0;
  // A separate flag, because 0 can be set as an id as well. The search by style is then skipped
  // and Enter falls back to IDOK.
  bool defaultIdSet = false;
};

LRESULT dialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* data = windowData<DialogData>(window);
  if (data == nullptr) {
    return defaultWindowProcedure(window, message, wParam, lParam);
  }
  switch (message) {
    case DM_SETDEFID:
      data->defaultId = static_cast<UINT>(wParam);
      data->defaultIdSet = true;
      return TRUE;
    case DM_GETDEFID: {
      const UINT id = dialogDefaultButton(window);
      return id != 0 ? MAKELRESULT(static_cast<WORD>(id), DC_HASDEFID) : 0;
    }
    case WM_CLOSE:
      // The default procedure would destroy the window at once. As a command, the close reaches
      // the dialog's cancel handler, which may keep the dialog open.
      SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return 0;
    case WM_ERASEBKGND:
      return eraseWithControlColor(window, reinterpret_cast<HDC>(wParam), WM_CTLCOLORDLG, window);
    default:
      return defaultWindowProcedure(window, message, wParam, lParam);
  }
}

}  // namespace

WindowClass dialogWindowClass() {
  return {WC_DIALOG, &dialogProcedure, nullptr, [] { return std::unique_ptr<WindowData>(new DialogData); }};
}

UINT dialogDefaultButton(HWND dialog) {
  if (auto* data = windowData<DialogData>(dialog); data != nullptr && data->defaultIdSet) {
    return data->defaultId;
  }
  if (!isLiveWindow(dialog)) {
    return 0;
  }
  for (HWND child : dialog->children) {
    // The button type is a number in the low bits and not a set of flags, so it is masked and
    // compared whole: BS_AUTOCHECKBOX is 3 and contains the bit of BS_DEFPUSHBUTTON, which is 1.
    if (hasWindowClass(child, WC_BUTTON) && (child->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      return child->id;
    }
  }
  return 0;
}

// Where Windows sends the Enter key: the innermost dialog that holds the focused control (a page
// inside the dialog hears it first), else the dialog itself.
HWND enterDestination(HWND dialog) {
  HWND focus = GetFocus();
  if (focus == nullptr || !isWithin(focus, dialog)) {
    return dialog;
  }
  // Starts at the focused window itself, so a page that has the focus is its own destination.
  for (HWND window = focus; window != nullptr && window != dialog; window = GetParent(window)) {
    if (hasWindowClass(window, WC_DIALOG)) {
      return window;
    }
  }
  return dialog;
}

bool pressEnter(HWND dialog) {
  dialog = enterDestination(dialog);
  UINT id = dialogDefaultButton(dialog);
  if (id == 0) {
    id = IDOK;
  }
  HWND button = GetDlgItem(dialog, static_cast<int>(id));
  // A dialog without such a button still gets the command, with a null handle, so Enter works
  // where there is no OK button.
  if (button != nullptr && (!IsWindowEnabled(button) || !IsWindowVisible(button))) {
    return false;
  }
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
  return true;
}

bool pressEscape(HWND dialog) {
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  // Unlike Enter, Escape goes to the given dialog and not to an inner page, and a hidden Cancel
  // button does not block it.
  if (cancel != nullptr && !IsWindowEnabled(cancel)) {
    return false;
  }
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
  return true;
}

}  // namespace Korb

BOOL IsDialogMessageW(HWND dialog, LPMSG message) {
  if (message == nullptr || !Korb::isLiveWindow(dialog) || !Korb::isWithin(message->hwnd, dialog)) {
    return FALSE;
  }
  if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN) {
    Korb::pressEnter(dialog);
  } else if (message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE) {
    Korb::pressEscape(dialog);
  } else {
    // The message is dispatched here, so a caller that gets TRUE must not dispatch it again. Enter
    // and Escape also count as handled when a disabled button stopped them.
    DispatchMessageW(message);
  }
  return TRUE;
}
