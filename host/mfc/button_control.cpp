/*
 * Gives button windows their behaviour: check state, face bitmap, clicks and focus notices.
 * Messages arrive in buttonProcedure, which works on the ButtonData kept with each window and
 * tells the parent through notifyParent. The style's type bits decide which kind a button is, and
 * they are read anew each time, so a style change takes effect at once. Radio buttons also depend
 * on their siblings, whose order and WS_GROUP marks form the groups.
 */
#include <algorithm>

#include "host/mfc/standard_controls.h"
#include "hostapi/mfc/controls.h"

namespace Korb {

namespace {

struct ButtonData : WindowData {
  int check = BST_UNCHECKED;
  LPARAM bitmap = 0;  // the face's HBITMAP, the caller's
};

// The button shows the bitmap in place of its text; the previous one is answered.
LRESULT setImage(HWND window, WPARAM kind, LPARAM image) {
  auto* data = windowData<ButtonData>(window);
  if (data == nullptr || kind != IMAGE_BITMAP) {
    return 0;
  }
  // The old handle goes back to the caller, who owns it; nothing is released here.
  const LPARAM previous = data->bitmap;
  data->bitmap = image;
  return previous;
}

DWORD buttonType(HWND window) {
  // The type is one number within these bits, not a set of flags, so it is masked out and compared
  // as a whole.
  return window->style & BS_TYPEMASK;
}

bool isThreeState(HWND window) {
  const DWORD type = buttonType(window);
  return type == BS_3STATE || type == BS_AUTO3STATE;
}

bool isCheckable(HWND window) {
  return isCheckBox(window) || isRadioButton(window);
}

void setCheck(HWND window, int check) {
  if (auto* data = windowData<ButtonData>(window); data != nullptr && isCheckable(window)) {
    // On a two-state button indeterminate turns into checked: 2 on a BS_CHECKBOX stores 1, while a
    // BS_3STATE keeps 2.
    data->check =
        (check == BST_INDETERMINATE && !isThreeState(window)) ? BST_CHECKED : std::clamp(check, 0, 2);
  }
}

int getCheck(HWND window) {
  auto* data = windowData<ButtonData>(window);
  // Kinds that cannot be checked report unchecked, whatever the data holds.
  return data != nullptr && isCheckable(window) ? data->check : BST_UNCHECKED;
}

// What a click does to the state of the automatic kinds; the other kinds leave it to the program.
void clickState(HWND window) {
  switch (buttonType(window)) {
    case BS_AUTOCHECKBOX:
      setCheck(window, getCheck(window) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
      break;
    case BS_AUTO3STATE:
      // Runs through unchecked, checked and indeterminate: 0, 1, 2 and back to 0.
      setCheck(window, (getCheck(window) + 1) % 3);
      break;
    case BS_AUTORADIOBUTTON:
      for (HWND other : radioGroup(window)) {
        // Only automatic radio buttons are cleared. A plain BS_RADIOBUTTON in the same group keeps
        // its state, which is the program's to manage.
        if (other != window && buttonType(other) == BS_AUTORADIOBUTTON) {
          setCheck(other, BST_UNCHECKED);
        }
      }
      setCheck(window, BST_CHECKED);
      break;
    default:
      break;
  }
}

LRESULT buttonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_GETCHECK:
      return getCheck(window);
    case BM_SETCHECK:
      setCheck(window, static_cast<int>(wParam));
      return 0;
    case BM_SETSTYLE:
      // Only the type bits are replaced; the other style bits and the stored check survive.
      window->style = (window->style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
      return 0;
    case BM_SETIMAGE:
      return setImage(window, wParam, lParam);
    case BM_GETIMAGE: {
      auto* data = windowData<ButtonData>(window);
      return data != nullptr && wParam == IMAGE_BITMAP ? data->bitmap : 0;
    }
    case BM_CLICK:
      if (IsWindowEnabled(window) && IsWindowVisible(window)) {
        // The state changes before the parent is told, so a BN_CLICKED handler already reads the
        // new check.
        clickState(window);
        notifyParent(window, BN_CLICKED);
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Focus notices go only to parents that asked through BS_NOTIFY, unlike BN_CLICKED.
      if ((window->style & BS_NOTIFY) != 0) {
        notifyParent(window, message == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
      }
      return 0;
    default:
      return defaultWindowProcedure(window, message, wParam, lParam);
  }
}

}  // namespace

bool isRadioButton(HWND window) {
  // Liveness is tested first because the later steps read the window itself.
  if (!isLiveWindow(window) || !hasWindowClass(window, WC_BUTTON)) {
    return false;
  }
  const DWORD type = buttonType(window);
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool isCheckBox(HWND window) {
  if (!isLiveWindow(window) || !hasWindowClass(window, WC_BUTTON)) {
    return false;
  }
  const DWORD type = buttonType(window);
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool isPushButton(HWND window) {
  if (!isLiveWindow(window) || !hasWindowClass(window, WC_BUTTON)) {
    return false;
  }
  const DWORD type = buttonType(window);
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

std::vector<HWND> radioGroup(HWND button) {
  if (!isLiveWindow(button) || !button->isChild()) {
    return {button};
  }
  const std::vector<HWND>& siblings = button->parent->children;
  auto at = std::find(siblings.begin(), siblings.end(), button);
  auto first = at;
  // Walks back to the nearest sibling that starts a group, the button itself included, or to the
  // first sibling. For A (WS_GROUP), B, C, D (WS_GROUP) and button C, the range is A to C.
  while (first != siblings.begin() && ((*first)->style & WS_GROUP) == 0) {
    --first;
  }
  // Starts one past the button so that its own WS_GROUP does not end the group.
  auto last = at + 1;
  while (last != siblings.end() && ((*last)->style & WS_GROUP) == 0) {
    ++last;
  }
  std::vector<HWND> group;
  // Other controls standing between the radio buttons are left out.
  std::copy_if(first, last, std::back_inserter(group), [](HWND w) { return isRadioButton(w); });
  return group;
}

WindowClass buttonWindowClass() {
  // The data made here must be ButtonData, the type the functions above ask windowData for.
  return {WC_BUTTON, &buttonProcedure, [] { return std::unique_ptr<CWnd>(new CButton); },
          [] { return std::unique_ptr<WindowData>(new ButtonData); }};
}

}  // namespace Korb
