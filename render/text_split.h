#pragma once
// Splitting a text at a separator character.
#include <string>
#include <vector>

// The pieces between separators, in order; leading, doubled and trailing separators give empty
// pieces, and an empty text one empty piece, so the list is never empty.
std::vector<std::wstring> splitString(const std::wstring& text, wchar_t separator);
