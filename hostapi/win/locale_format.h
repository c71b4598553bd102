#pragma once
// Dates and times in the user's locale, as Windows formats them. The stand-in's user speaks US
// English: short dates "M/d/yyyy" (6/21/2026), long dates "dddd, MMMM d, yyyy", times "h:mm:ss tt"
// (3:05:00 PM), without seconds "h:mm tt".
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

using LCID = DWORD;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr DWORD DATE_SHORTDATE = 0x1;
inline constexpr DWORD DATE_LONGDATE = 0x2;
inline constexpr DWORD TIME_NOSECONDS = 0x2;

// The characters written, with the terminating null; with `size` 0 the characters needed. 0 for a
// date that does not exist, a null time, a format given (only the locale's own are kept here) or a
// buffer that is too small.
KORB_API int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, const wchar_t* format,
                            wchar_t* text, int size);
KORB_API int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, const wchar_t* format,
                            wchar_t* text, int size);
