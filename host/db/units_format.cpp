// Real numbers and angles as text in the drawing's units.
#include "hostapi/db/units_format.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Prints the value into a local buffer with the given number of decimals. The format must take the
// precision and then the value, as L"%.*E" also does.
std::wstring fixed(double value, int precision, const wchar_t* format = L"%.*f") {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, format, precision, value);
  std::wstring text = buffer;
  // True when the text holds nothing but minus signs, zeros and points: -0.004 at precision 2
  // prints "-0.00" and leaves as "0.00".
  if (text == L"-0" || text.find_first_not_of(L"-0.") == std::wstring::npos) {
    if (!text.empty() && text[0] == L'-') text.erase(0, 1);  // no "-0.0000"
  }
  return text;
}

// Splits the absolute value and puts the sign back at the end, so the parts stay positive.
// Precision 0 shows degrees alone, 1 and 2 add minutes, 3 and 4 whole seconds, and 6 gives seconds
// two decimals.
std::wstring degreesMinutesSeconds(double degrees, int precision) {
  const bool negative = degrees < 0;
  double rest = std::fabs(degrees);
  int whole = static_cast<int>(rest);
  rest = (rest - whole) * 60;
  int minutes = static_cast<int>(rest);
  double seconds = (rest - minutes) * 60;
  const int secondDigits = precision > 4 ? precision - 4 : 0;
  // Tests the seconds as they will print, so that 60 is carried: 29.99999 at precision 4 splits
  // into 29, 59 and 59.964, and becomes 30d0'0".
  if (std::stod(fixed(seconds, secondDigits)) >= 60) {
    seconds = 0;
    if (++minutes == 60) minutes = 0, ++whole;
  }
  std::wstring text = (negative ? L"-" : L"") + std::to_wstring(whole) + L"d";
  if (precision >= 1) text += std::to_wstring(minutes) + L"'";
  if (precision >= 3) text += fixed(seconds, secondDigits) + L"\"";
  return text;
}

}  // namespace

Korb::ErrorStatus nydbAngToS(double radians, int unit, int precision, std::wstring& text) {
  return nydbRawAngToS(radians, unit, precision, text);
}

Korb::ErrorStatus nydbRawAngToS(double radians, int unit, int precision, std::wstring& text) {
  // Refused input leaves the caller's text untouched.
  if (unit < 0 || unit > 4 || precision < 0 || precision > 8 || !std::isfinite(radians))
    return Korb::eInvalidInput;
  const double degrees = radians * 180 / kPi;
  switch (unit) {
    case 1:
      text = degreesMinutesSeconds(degrees, precision);
      break;
    // A right angle of 90 degrees gives 100g.
    case 2:
      text = fixed(degrees * 400 / 360, precision) + L"g";
      break;
    case 3:
      text = fixed(radians, precision) + L"r";
      break;
    default:
      text = fixed(degrees, precision);
      break;
  }
  return Korb::eOk;
}

Korb::ErrorStatus nydbRToS(double value, int unit, int precision, std::wstring& text) {
  if (unit < 1 || unit > 5 || precision < 0 || precision > 8 || !std::isfinite(value))
    return Korb::eInvalidInput;
  text = unit == 1 ? fixed(value, precision, L"%.*E") : fixed(value, precision);
  return Korb::eOk;
}
