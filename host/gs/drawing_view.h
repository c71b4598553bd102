#pragma once
// The host's drawing view window, as the testkit and korb steer it (see hostapi/gs/viewport_display.h
// for what the module sees).
#include "hostapi/korb_api.h"

namespace Korb::Gs {

inline constexpr int kDefaultDrawingViewWidth = 1280;
inline constexpr int kDefaultDrawingViewHeight = 720;

// The client size of the drawing view window; sizes below 1 are taken as 1.
KORB_API void setDrawingViewClientSize(int width, int height);
// The size of the screenshots the host takes (0 or less: the window's size, as by default). A real
// host's screenshot is of its device, which need not match the viewport; the part of the picture that
// does not fit is cut off, and rows or columns beyond the picture are black.
KORB_API void setScreenShotSize(int width, int height);
// Back to the starting state: the default size, no picture, no rendered mark, no current 3D view,
// screenshots of the window's size, and every graphics kernel released.
KORB_API void resetGraphicsSystem();

}  // namespace Korb::Gs
