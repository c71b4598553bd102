#pragma once
// The animation classes of the scene object enabler enter the class dictionary before a drawing
// that holds them is read.
#include "hostapi/korb_api.h"

namespace Korb::Scene {

KORB_API void registerMotionPathClasses();

}  // namespace Korb::Scene
