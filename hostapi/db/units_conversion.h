#pragma once
// Conversion between the drawing units that INSUNITS names.
#include "hostapi/korb_api.h"
#include "hostapi/status.h"

// The factor that turns a length in `fromUnits` into one in `toUnits` (INSUNITS codes 1 to 20).
// eInvalidInput for 0 (unitless) or a code outside the table; the factor is left as it was then.
KORB_API Korb::ErrorStatus nydbGetUnitsConversion(int fromUnits, int toUnits, double& factor);
