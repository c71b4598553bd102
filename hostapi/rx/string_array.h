#pragma once
// The host's text and list-of-texts types, as its interfaces hand them over.
#include <string>
#include <vector>

using NyString = std::wstring;
using NyStringArray = std::vector<NyString>;
