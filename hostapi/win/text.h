#pragma once
// Text at the boundary: wide text inside, UTF-8 in files and towards the operating system.
#include <cstdarg>
#include <string>
#include <string_view>

#include "hostapi/korb_api.h"

namespace Korb {

KORB_API std::string toUtf8(std::wstring_view text);
KORB_API std::wstring fromUtf8(std::string_view text);
// Compares ignoring the case of A-Z only, as the host compares names and keywords.
KORB_API bool equalsNoCase(std::wstring_view a, std::wstring_view b);
KORB_API std::wstring upperAscii(std::wstring_view text);
// printf-style formatting with the Windows meaning of %s in a wide format: a wide string.
KORB_API std::wstring formatText(const wchar_t* format, ...);
KORB_API std::wstring formatTextV(const wchar_t* format, va_list args);

}  // namespace Korb
