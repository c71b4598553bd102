#pragma once
// The order of light names as the user's locale sorts text: letters before case, case-sensitive.
#include <string>

// -1, 0 or 1.
int collateLightNames(const std::wstring& first, const std::wstring& second);
// The name's key: keys compared as bytes (std::string's order) order names as collateLightNames does.
std::string lightNameKey(const std::wstring& name);
