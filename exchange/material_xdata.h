#pragma once
// The legacy values a drawing material keeps in its extended data of the application "KORB".
#include <cstdint>
#include <string>

class NyDbObject;

inline constexpr const wchar_t* kMaterialXdataApplication = L"KORB";

// Reads item `item` (0 is the application name) when it carries `groupCode`: a 1070 value widened
// with its sign, a 1071 value as it is, a 1000 text into `text`. 0; 51 when the object has no such
// data or the item carries another group code; 3 without an object, or for 1000 without a text.
int getMaterialXdata(const NyDbObject* object, int item, int groupCode, std::int32_t* value, std::wstring* text);
