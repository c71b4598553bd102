#pragma once
// The size of the stand-in's display (see hostapi/gs/display_info.h), which tests and korb may set.
#include "hostapi/korb_api.h"

namespace Korb::Gs {

inline constexpr int kDefaultDisplayWidth = 1920;
inline constexpr int kDefaultDisplayHeight = 1080;

// Sizes below 0 count as 0.
KORB_API void setDisplaySize(int width, int height);

}  // namespace Korb::Gs
