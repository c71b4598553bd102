#pragma once
// The material-tool request record, put back to no request between tests.
#include "hostapi/korb_api.h"

namespace Korb {

KORB_API void resetMaterialToolRequest();

}  // namespace Korb
