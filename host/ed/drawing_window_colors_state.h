#pragma once
// Putting the drawing window colours back to the host's defaults, between tests.
#include "hostapi/korb_api.h"

namespace Korb {

KORB_API void resetDrawingWindowColors();

}  // namespace Korb
