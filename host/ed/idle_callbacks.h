#pragma once
// The host's idle time: korb and the host's message pump call the registered idle functions.
#include "hostapi/ed/idle_callback.h"
#include "hostapi/korb_api.h"

namespace Korb {

KORB_API void runIdleCallbacks();
KORB_API void clearIdleCallbacks();

}  // namespace Korb
