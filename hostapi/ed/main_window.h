#pragma once
// The host's main frame window, owner of the module's message boxes and dialogs, and two of its
// children that take the keyboard focus: the drawing view and the command line.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

KORB_API HWND nyedGetMainWindow();
KORB_API HWND nyedGetDrawingViewWindow();
KORB_API HWND nyedGetCommandLineWindow();
