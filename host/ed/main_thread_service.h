#pragma once
// Running what the execute-on-main-thread service was given: korb and the host's pump call it.
#include "hostapi/korb_api.h"

namespace Korb {

// Runs the queued functions (those that wait for no command only when none runs); answers how many.
KORB_API int runMainThreadQueue();
KORB_API void clearMainThreadQueue();

}  // namespace Korb
