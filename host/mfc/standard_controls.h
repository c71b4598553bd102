#pragma once
// The window classes of the standard controls and of dialogs, and what a user does to them: the UI
// driver acts through these, and they go through the controls' messages and notifications.
#include <vector>

#include "host/mfc/window.h"
#include "hostapi/korb_api.h"

namespace Korb {

WindowClass buttonWindowClass();
WindowClass editWindowClass();
WindowClass staticWindowClass();
WindowClass listBoxWindowClass();
WindowClass comboBoxWindowClass();
WindowClass upDownWindowClass();
WindowClass progressWindowClass();
WindowClass trackbarWindowClass();
WindowClass dialogWindowClass();
WindowClass plainWindowClass();
WindowClass tabControlWindowClass();

// The buttons of the radio group the button belongs to: from the control with WS_GROUP at or before
// it up to the next control with WS_GROUP.
KORB_API std::vector<HWND> radioGroup(HWND button);
KORB_API bool isRadioButton(HWND window);
KORB_API bool isCheckBox(HWND window);
KORB_API bool isPushButton(HWND window);
// An edit or combo box whose text the user can type.
KORB_API bool takesTypedText(HWND window);

// One click on the spin's up or down arrow: UDN_DELTAPOS to the parent (which may refuse or change
// the step), then the new position, the buddy's text and WM_VSCROLL. False when refused.
KORB_API bool clickSpin(HWND spin, bool up);
// The user drags the slider's thumb to the position: WM_HSCROLL (WM_VSCROLL for a vertical one).
KORB_API bool slideTrackbar(HWND trackbar, int position);
// The user picks an item of a list box or combo box: the selection (and a combo's text) change and
// the parent hears LBN_SELCHANGE (with LBS_NOTIFY) or CBN_SELCHANGE.
KORB_API bool chooseItem(HWND control, int index);
// The user clicks a tab: TCN_SELCHANGING to the parent (which may refuse), then the new tab and
// TCN_SELCHANGE. False when refused, or for a tab that is not there or a control that is hidden.
KORB_API bool clickTab(HWND tabs, int index);

}  // namespace Korb
