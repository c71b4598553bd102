#pragma once
// The user's break (Escape) while a long operation runs on the main thread.
#include "hostapi/korb_api.h"

// 1 when the user pressed Escape since the last call (the press is used up), else 0.
KORB_API int nyedUsrBrk();
