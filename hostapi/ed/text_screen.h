#pragma once
// The host's text screen: the command-line history in a window of its own, shown before a long
// listing. The stand-in records the call (event "ed.textScreen").
#include "hostapi/korb_api.h"

KORB_API int nyedTextScr();
