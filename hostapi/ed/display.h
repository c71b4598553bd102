#pragma once
// Redrawing what the drawing view shows after the module changed the drawing.
#include "hostapi/korb_api.h"

// Repaints the drawing view now (the stand-in records event "ed.updateDisplay").
KORB_API void nyedUpdateDisplay();
// Asks the command line again for a command after the module printed to it (event
// "ed.postCommandPrompt").
KORB_API void nyedPostCommandPrompt();
