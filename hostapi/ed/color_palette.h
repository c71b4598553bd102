#pragma once
// The host's palette of 256 indexed colours.
#include "hostapi/korb_api.h"

// The colour of the index (0 to 255) as red in the lowest byte, then green, then blue; 0 for an
// index outside the palette.
KORB_API unsigned long nyedGetRGB(int colorIndex);
