#pragma once
// The host's user interface while a render runs: its render state (the commands and windows that
// must not run meanwhile are switched off) and the wait cursor. The stand-in records each change
// (events "ed.enableGUI:N" and "ed.waitCursor:on|off").
#include "hostapi/korb_api.h"

// 1 enters the render state, 0 leaves it.
KORB_API void enableGUI(int renderState);
KORB_API void nyedBeginWaitCursor();
KORB_API void nyedEndWaitCursor();
