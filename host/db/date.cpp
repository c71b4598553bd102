/*
 * Keeps a calendar date and a time of day valid by checking each group of three numbers as a whole
 * before storing it, so a setter changes its three fields or none. The text form has a fixed width
 * of 19 characters. Reading it goes through the same setters, so text and direct input obey one
 * set of rules.
 */
#include "hostapi/db/date.h"

#include <cstdio>
#include <cwchar>

namespace {
// 2000 is a leap year by the last test; 1900 fails both.
bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table and must be 1 to 12; isValidDate checks that first.
int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Second 60, a leap second, is refused.
bool isValidTime(int hour, int minute, int second) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}
}  // namespace

bool NyDbDate::isValidDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  return day >= 1 && day <= daysInMonth(year, month);
}

Korb::ErrorStatus NyDbDate::setDate(int month, int day, int year) {
  if (!isValidDate(year, month, day)) return Korb::eInvalidInput;
  year_ = year;
  month_ = month;
  day_ = day;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbDate::setTime(int hour, int minute, int second) {
  if (!isValidTime(hour, minute, second)) return Korb::eInvalidInput;
  hour_ = hour;
  minute_ = minute;
  second_ = second;
  return Korb::eOk;
}

std::wstring NyDbDate::isoText() const {
  wchar_t text[32];
  std::swprintf(text, 32, L"%04d-%02d-%02dT%02d:%02d:%02d", year_, month_, day_, hour_, minute_, second_);
  return text;
}

// The date is assigned at the end, so a refused text leaves it as it was. "2024-02-29T08:05:00"
// gives the parts 2024, 2, 29, 8, 5, 0; with 2023 it fails in setDate.
Korb::ErrorStatus NyDbDate::fromIsoText(const std::wstring& text, NyDbDate& date) {
  if (text.size() != 19 || text[4] != L'-' || text[7] != L'-' || text[10] != L'T' || text[13] != L':' ||
      text[16] != L':') {
    return Korb::eInvalidInput;
  }
  int parts[6] = {};
  const int offsets[6] = {0, 5, 8, 11, 14, 17};
  const int lengths[6] = {4, 2, 2, 2, 2, 2};
  for (int i = 0; i < 6; ++i) {
    for (int k = 0; k < lengths[i]; ++k) {
      const wchar_t c = text[offsets[i] + k];
      if (c < L'0' || c > L'9') return Korb::eInvalidInput;
      parts[i] = parts[i] * 10 + (c - L'0');
    }
  }
  NyDbDate read;
  if (read.setDate(parts[1], parts[2], parts[0]) != Korb::eOk) return Korb::eInvalidInput;
  if (read.setTime(parts[3], parts[4], parts[5]) != Korb::eOk) return Korb::eInvalidInput;
  date = read;
  return Korb::eOk;
}
