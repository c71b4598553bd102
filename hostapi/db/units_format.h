#pragma once
// Numbers and angles as text in the drawing's units: the host's real and angle formatting.
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/status.h"

// An angle in radians, by AUNITS numbering: 0 decimal degrees ("45.5"), 1 degrees, minutes and seconds
// ("45d30'0\""), 2 grads ("50.5556g"), 3 radians ("0.7941r"); 4 (surveyor's units) is written as
// decimal degrees here. `precision` digits after the point (0 to 8). The angle is measured as the
// drawing measures it; eInvalidInput for a unit or precision out of range.
KORB_API Korb::ErrorStatus nydbAngToS(double radians, int unit, int precision, std::wstring& text);
// The same, without the drawing's base angle and direction (this host keeps neither, so both agree).
KORB_API Korb::ErrorStatus nydbRawAngToS(double radians, int unit, int precision, std::wstring& text);
// A real number, by LUNITS numbering: 1 scientific ("1.5000E+01"), 2 decimal ("15.0000"); 3, 4 and 5
// (engineering, architectural, fractional) are written as decimal here. eInvalidInput for a unit or
// precision (0 to 8) out of range.
KORB_API Korb::ErrorStatus nydbRToS(double value, int unit, int precision, std::wstring& text);
