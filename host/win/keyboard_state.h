#pragma once
// Keys held down in the stand-in, for tests.
#include "hostapi/korb_api.h"

namespace Korb {

KORB_API void holdKey(int virtualKey, bool down);
KORB_API void releaseAllKeys();

}  // namespace Korb
