#pragma once
// The host's date and time of day (a calendar date of the proleptic Gregorian calendar, local time).
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/status.h"

class KORB_API NyDbDate {
 public:
  NyDbDate() = default;

  int year() const { return year_; }
  int month() const { return month_; }
  int day() const { return day_; }
  int hour() const { return hour_; }
  int minute() const { return minute_; }
  int second() const { return second_; }

  // eInvalidInput for a day that does not exist (30 February, month 13, year 0 or past 9999); the
  // date is left as it was.
  Korb::ErrorStatus setDate(int month, int day, int year);
  // eInvalidInput outside 0:00:00 to 23:59:59.
  Korb::ErrorStatus setTime(int hour, int minute, int second);

  static bool isValidDate(int year, int month, int day);
  // As "2026-06-21T15:00:00", the form drawings keep.
  std::wstring isoText() const;
  // eInvalidInput for anything but a valid "YYYY-MM-DDTHH:MM:SS".
  static Korb::ErrorStatus fromIsoText(const std::wstring& text, NyDbDate& date);

 private:
  int year_ = 2026;
  int month_ = 6;
  int day_ = 21;
  int hour_ = 15;
  int minute_ = 0;
  int second_ = 0;
};
