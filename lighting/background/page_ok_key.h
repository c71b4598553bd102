#pragma once
// The OK key on a page of the background dialog that has no use for it goes on to the dialog.
#include "hostapi/mfc/wnd.h"

// Presses the default button of the dialog around the page, as the key would without the page; not
// when that button is disabled or hidden.
void passOkKeyToDialog(CWnd& page);
