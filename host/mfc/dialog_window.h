#pragma once
// The dialog window's own keyboard: Enter presses the default button, Escape cancels.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

namespace Korb {

// The id of the default push button (DM_SETDEFID, else the first BS_DEFPUSHBUTTON); 0 when none.
KORB_API UINT dialogDefaultButton(HWND dialog);
// WM_COMMAND of the default button (IDOK when there is none) to the innermost dialog holding the
// focus (a page of the dialog, when the focus is on one of its controls), else to the dialog; false
// when that button is disabled or hidden, and then nothing happens, as on Windows.
KORB_API bool pressEnter(HWND dialog);
// WM_COMMAND IDCANCEL; false when the dialog's Cancel button is disabled.
KORB_API bool pressEscape(HWND dialog);

}  // namespace Korb
