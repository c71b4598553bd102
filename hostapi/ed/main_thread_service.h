#pragma once
// The host's execute-on-main-thread service: a function to run later on the main thread, once the
// code that asked for it has returned to the host (after a notification, outside any reactor).
#include "hostapi/korb_api.h"

using NyEdMainThreadFunction = void (*)(void* data);

// Queues the function; `onlyWhenQuiescent` waits until no command runs. 0, or 506 for no function.
KORB_API int nyedExecuteOnMainThread(NyEdMainThreadFunction function, void* data, bool onlyWhenQuiescent);
