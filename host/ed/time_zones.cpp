// The host's list of time zones and their descriptions.
#include "hostapi/ed/time_zones.h"

#include <cstdlib>

namespace {

// The code is the offset from UTC in thousandths of an hour, moved away from zero by 1, 2 and so
// on where several zones share an offset: -7000 and -7001 both lie seven hours behind.
struct TimeZone {
  int code;
  const wchar_t* places;
};

// Codes must be unique, because the lookup stops at the first match. The distinguishing addition
// has to stay below 250, or the rounding in offsetText would move the zone to the next quarter
// hour.
constexpr TimeZone kTimeZones[] = {
    {-12000, L"International Date Line West"},
    {-11000, L"Coordinated Universal Time-11"},
    {-10000, L"Hawaii"},
    {-9000, L"Alaska"},
    {-8000, L"Pacific Time (US & Canada)"},
    {-7000, L"Arizona"},
    {-7001, L"Mountain Time (US & Canada)"},
    {-6000, L"Central America"},
    {-6001, L"Central Time (US & Canada)"},
    {-6002, L"Guadalajara, Mexico City, Monterrey"},
    {-5000, L"Bogota, Lima, Quito"},
    {-5001, L"Eastern Time (US & Canada)"},
    {-4000, L"Atlantic Time (Canada)"},
    {-4001, L"Caracas, La Paz"},
    {-4002, L"Santiago"},
    {-3500, L"Newfoundland"},
    {-3000, L"Brasilia"},
    {-3001, L"Buenos Aires"},
    {-2000, L"Mid-Atlantic"},
    {-1000, L"Azores"},
    {0, L"Coordinated Universal Time"},
    {1, L"Dublin, Edinburgh, Lisbon, London"},
    {2, L"Casablanca, Reykjavik"},
    {1000, L"Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna"},
    {1001, L"Belgrade, Bratislava, Budapest, Ljubljana, Prague"},
    {1002, L"Brussels, Copenhagen, Madrid, Paris"},
    {1003, L"Sarajevo, Skopje, Warsaw, Zagreb"},
    {1004, L"West Central Africa"},
    {2000, L"Athens, Bucharest"},
    {2001, L"Cairo"},
    {2002, L"Harare, Pretoria"},
    {2003, L"Helsinki, Kyiv, Riga, Sofia, Tallinn, Vilnius"},
    {2004, L"Jerusalem"},
    {3000, L"Moscow, St. Petersburg"},
    {3001, L"Kuwait, Riyadh"},
    {3002, L"Nairobi"},
    {3003, L"Baghdad"},
    {3500, L"Tehran"},
    {4000, L"Abu Dhabi, Muscat"},
    {4500, L"Kabul"},
    {5000, L"Islamabad, Karachi, Tashkent"},
    {5500, L"Chennai, Kolkata, Mumbai, New Delhi"},
    {5750, L"Kathmandu"},
    {6000, L"Astana, Dhaka"},
    {6500, L"Yangon"},
    {7000, L"Bangkok, Hanoi, Jakarta"},
    {8000, L"Beijing, Chongqing, Hong Kong, Urumqi"},
    {8001, L"Kuala Lumpur, Singapore"},
    {8002, L"Perth"},
    {8003, L"Taipei"},
    {9000, L"Osaka, Sapporo, Tokyo"},
    {9001, L"Seoul"},
    {9500, L"Adelaide"},
    {9501, L"Darwin"},
    {10000, L"Brisbane"},
    {10001, L"Canberra, Melbourne, Sydney"},
    {10002, L"Hobart"},
    {11000, L"Solomon Is., New Caledonia"},
    {12000, L"Auckland, Wellington"},
    {12001, L"Fiji"},
    {13000, L"Nuku'alofa"},
    {14000, L"Kiritimati Island"},
};

// "(UTC-08:00)": the offset of the code without its distinguishing last digits.
std::wstring offsetText(int timeZone) {
  // Integer division drops the distinguishing digits, so 7001 becomes 7000 while 5750 stays whole.
  // The sign is taken off first and put back from timeZone when the text is built.
  const int magnitude = std::abs(timeZone) / 250 * 250;  // quarter hours
  const int hours = magnitude / 1000;
  // Thousandths of an hour become minutes: 5750 leaves 750, and 750 * 60 / 1000 is 45, giving
  // "(UTC+05:45)".
  const int minutes = magnitude % 1000 * 60 / 1000;
  const auto twoDigits = [](int value) { return (value < 10 ? L"0" : L"") + std::to_wstring(value); };
  // Codes 0, 1 and 2 all round to 0 and get neither sign nor digits.
  if (magnitude == 0) return L"(UTC)";
  return std::wstring(L"(UTC") + (timeZone < 0 ? L"-" : L"+") + twoDigits(hours) + L":" + twoDigits(minutes) +
         L")";
}

}  // namespace

bool nyedGetTimeZoneDescription(int timeZone, std::wstring& description) {
  // The limits are the lowest and highest codes in the table. A refused code leaves the
  // description untouched.
  if (timeZone < -12000 || timeZone > 14000) return false;
  description = offsetText(timeZone);
  // A code within the limits but not in the table still succeeds, with the offset alone: 5250
  // gives "(UTC+05:15)".
  for (const TimeZone& zone : kTimeZones) {
    if (zone.code == timeZone) {
      description += L" ";
      description += zone.places;
      break;
    }
  }
  return true;
}
