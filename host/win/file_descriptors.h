#pragma once
// The descriptor behind a file handle of the host's file layer, for the host's own writers.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

namespace Korb {

// -1 for a handle the file layer did not give out, or one already closed.
KORB_API int fileDescriptorOf(HANDLE file);

}  // namespace Korb
