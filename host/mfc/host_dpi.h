#pragma once
// The DPI of the host's display. 96 unless the host is set otherwise; windows and dialog templates
// made after a change use the new value.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

namespace Korb {

KORB_API UINT hostDpi();
// Values below 48 are refused (the DPI stays).
KORB_API void setHostDpi(UINT dpi);

}  // namespace Korb
