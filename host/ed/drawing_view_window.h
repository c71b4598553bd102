#pragma once
// The window class of the host's drawing view.
#include "hostapi/korb_api.h"

namespace Korb {

// Registered when first asked for.
KORB_API const wchar_t* drawingViewClassName();

}  // namespace Korb
