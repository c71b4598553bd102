// Dates and times in the user's locale (US English).
#include "hostapi/win/locale_format.h"

#include <cstring>
#include <string>

#include "hostapi/db/date.h"

namespace {

constexpr const wchar_t* kMonths[] = {L"January",   L"February", L"March",    L"April",
                                      L"May",       L"June",     L"July",     L"August",
                                      L"September", L"October",  L"November", L"December"};
// Sunday comes first to match the result of weekday.
constexpr const wchar_t* kWeekdays[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                        L"Thursday", L"Friday", L"Saturday"};

// Sakamoto's rule for the day of the week of a Gregorian date, 0 Sunday.
int weekday(int year, int month, int day) {
  static constexpr int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, which puts the leap day at the end of the
  // year.
  if (month < 3) year -= 1;
  // For 1 March 2000: 2000 + 500 - 20 + 5 + 2 + 1 = 2488, and 2488 % 7 = 3, Wednesday.
  return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

// Ends both format calls. Size 0 asks for the length with its terminator, so "3/1/2000" gives 9; a
// null or too small buffer gives 0 and is not written to.
int handOut(const std::wstring& formatted, wchar_t* text, int size) {
  const int needed = static_cast<int>(formatted.size()) + 1;
  if (size == 0) return needed;
  if (text == nullptr || size < needed) return 0;
  std::wmemcpy(text, formatted.c_str(), formatted.size() + 1);
  return needed;
}

}  // namespace

int GetDateFormatW(LCID, DWORD flags, const SYSTEMTIME* date, const wchar_t* format, wchar_t* text,
                   int size) {
  // Custom format pictures are refused. The date check comes before the name tables are indexed.
  if (date == nullptr || format != nullptr || !NyDbDate::isValidDate(date->wYear, date->wMonth, date->wDay)) {
    return 0;
  }
  std::wstring formatted;
  // The long form reads "Wednesday, March 1, 2000", the short one "3/1/2000" without padding.
  if ((flags & DATE_LONGDATE) != 0) {
    formatted = std::wstring(kWeekdays[weekday(date->wYear, date->wMonth, date->wDay)]) + L", " +
                kMonths[date->wMonth - 1] + L" " + std::to_wstring(date->wDay) + L", " +
                std::to_wstring(date->wYear);
  } else {
    formatted = std::to_wstring(date->wMonth) + L"/" + std::to_wstring(date->wDay) + L"/" +
                std::to_wstring(date->wYear);
  }
  return handOut(formatted, text, size);
}

int GetTimeFormatW(LCID, DWORD flags, const SYSTEMTIME* time, const wchar_t* format, wchar_t* text,
                   int size) {
  if (time == nullptr || format != nullptr || time->wHour > 23 || time->wMinute > 59 || time->wSecond > 59) {
    return 0;
  }
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  const int hour12 = time->wHour % 12 == 0 ? 12 : time->wHour % 12;
  const auto twoDigits = [](int value) { return (value < 10 ? L"0" : L"") + std::to_wstring(value); };
  std::wstring formatted = std::to_wstring(hour12) + L":" + twoDigits(time->wMinute);
  if ((flags & TIME_NOSECONDS) == 0) formatted += L":" + twoDigits(time->wSecond);
  // Noon counts as PM and midnight as AM, so hour 0 with minute 5 and no seconds gives "12:05 AM".
  formatted += time->wHour < 12 ? L" AM" : L" PM";
  return handOut(formatted, text, size);
}
