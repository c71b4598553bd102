#pragma once
// The question whether photometric distant lights may stay: the task dialog with the companion's
// check box, or the answer its check box remembered ("always allow"), given without asking.
#include "hostapi/win/types.h"

inline constexpr int kKeepDistantLights = 1002;

// The button answered (1002 keeps the lights); -1 when the dialog cannot be loaded.
int AskAboutDistantLights(HWND owner);
