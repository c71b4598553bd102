#pragma once
// The text of a combo box's chosen item.
#include <string>

class CComboBox;

// Empty when no item is chosen.
std::wstring chosenText(const CComboBox& combo);
