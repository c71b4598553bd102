#pragma once
// The MFC module state's current resource handle: dialogs, menus and strings made without an explicit
// instance come from it.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

KORB_API HINSTANCE AfxGetResourceHandle();
KORB_API void AfxSetResourceHandle(HINSTANCE instance);
