#pragma once
// A user's click on a day of a month calendar: the cursor moves over the days, the day is selected
// and the calendar's parent is told (MCN_SELECT). False for no calendar or a day that does not exist.
#include "hostapi/korb_api.h"
#include "hostapi/win/locale_format.h"
#include "hostapi/win/types.h"

namespace Korb {

KORB_API bool clickCalendarDay(HWND calendar, const SYSTEMTIME& day);

}  // namespace Korb
