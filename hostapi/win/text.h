#pragma once
// Text at the boundary: wide text inside, UTF-8 in files and towards the operating system.
#include <cstdarg>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "hostapi/korb_api.h"

namespace Korb {

KORB_API std::string toUtf8(std::wstring_view text);
// Each byte that is no UTF-8 becomes U+FFFD: for text whose every character need not survive.
KORB_API std::wstring fromUtf8(std::string_view text);
// Strict: none for text that is not UTF-8 (overlong forms, surrogates, stray bytes), with the offset
// of the first bad byte, so that a name or a line is refused rather than read as something else.
KORB_API std::optional<std::wstring> decodeUtf8(std::string_view text, std::size_t* badOffset = nullptr);
// Compares ignoring the case of A-Z only, as the host compares names and keywords.
KORB_API bool equalsNoCase(std::wstring_view a, std::wstring_view b);
KORB_API std::wstring upperAscii(std::wstring_view text);
// Whether the text begins with the start, ignoring the case of A-Z (an empty start begins every text).
KORB_API bool startsWithNoCase(std::wstring_view text, std::wstring_view start);
// The text without the blanks at either end.
KORB_API std::wstring trimmed(std::wstring_view text, std::wstring_view blanks = L" \t");
// printf-style formatting with the Windows meaning of %s in a wide format: a wide string.
KORB_API std::wstring formatText(const wchar_t* format, ...);
KORB_API std::wstring formatTextV(const wchar_t* format, va_list args);

}  // namespace Korb
