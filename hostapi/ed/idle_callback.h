#pragma once
// Functions the host calls whenever it is idle (between commands, while it waits for input).
#include "hostapi/korb_api.h"

using NyedIdleFunction = void (*)();

// False when the function is registered already (or null).
KORB_API bool nyedRegisterIdleCallback(NyedIdleFunction function);
KORB_API bool nyedRemoveIdleCallback(NyedIdleFunction function);
