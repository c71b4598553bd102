#pragma once
// Comparing keywords as the option strings of other host modules spell them.
#include <string_view>

// True when both texts have the same length and each pair of characters is equal or the same ASCII
// letter in the other case. Only A-Z and a-z fold: other characters must match exactly.
bool equalsIgnoreAsciiCase(std::wstring_view a, std::wstring_view b);
