#pragma once
// The host's main frame window, owner of the module's message boxes and dialogs.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

KORB_API HWND nyedGetMainWindow();
