#pragma once
// The host's record of whether the light list palette shows, which it keeps as LIGHTLISTSTATE.
#include "hostapi/korb_api.h"

// 1 shown, 0 hidden.
KORB_API void LightListSetState(int shown);
