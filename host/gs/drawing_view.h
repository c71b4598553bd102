#pragma once
// The host's drawing view window, as the testkit and korb steer it (see hostapi/gs/viewport_display.h
// for what the module sees).
#include "hostapi/korb_api.h"

namespace Korb::Gs {

inline constexpr int kDefaultDrawingViewWidth = 1280;
inline constexpr int kDefaultDrawingViewHeight = 720;

// The client size of the drawing view window; sizes below 1 are taken as 1.
KORB_API void setDrawingViewClientSize(int width, int height);
// Back to the starting state: the default size, no picture, no rendered mark, no current 3D view,
// and every graphics kernel released.
KORB_API void resetGraphicsSystem();

}  // namespace Korb::Gs
