#pragma once
// What the graphics system tells of the display it draws on.
#include "hostapi/korb_api.h"

// The display's size in pixels, its colour depth and refresh rate. The stand-in's display is 1920 x
// 1080 at 32 bits and 60 Hz unless the testkit sets another size (host/gs/display_size.h).
KORB_API void nygsGetDisplayInfo(int& width, int& height, int& bitsPerPixel, int& refreshRate);
