#pragma once
// The headless window model as a whole: put back into its starting state between tests.
#include "hostapi/korb_api.h"

namespace Korb {

// Destroys every window but the host's main frame (and the frame's children), takes the focus away,
// empties the message queue (its timers, filters and idle callbacks too), sets the clock to 0 and
// the DPI to 96.
KORB_API void resetWindowModel();

}  // namespace Korb
