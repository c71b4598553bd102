#pragma once
// The keyboard focus of the host's one user-interface thread.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

namespace Korb {

// Takes the focus away, without messages, when it is in the window or one of its descendants.
KORB_API void clearFocusWithin(HWND window);
KORB_API void resetFocus();
// True when `window` is `ancestor` or lies inside it.
KORB_API bool isWithin(HWND window, HWND ancestor);

}  // namespace Korb
