#pragma once
// The reset of the headless window model between tests. The model itself lives beside this file:
// windows in window.h and window_table.cpp, the focus in focus.h, the message queue in message_queue.h,
// the DPI in host_dpi.h; what the module sees of it is declared in hostapi/mfc/.
#include "hostapi/korb_api.h"

namespace Korb {

// Destroys every window but the host's main frame (and the frame's children), takes the focus away,
// empties the message queue (its timers, filters and idle callbacks too), sets the clock to 0 and
// the DPI to 96.
KORB_API void resetWindowModel();

}  // namespace Korb
