#pragma once
// The host's time zones, by the code TIMEZONE keeps: hours from UTC times 1000, with a last digit
// that tells apart zones of the same offset (-8000 Pacific Time, 1000 and 1002 two zones of Central
// Europe, 5500 India).
#include <string>

#include "hostapi/korb_api.h"

// The zone's description, as "(UTC+01:00) Amsterdam, Berlin, Rome, Stockholm, Vienna"; false for a
// code outside -12000 to 14000. A code of the range that names no zone of the host's list is
// described by its offset alone ("(UTC+03:30)").
KORB_API bool nyedGetTimeZoneDescription(int timeZone, std::wstring& description);
