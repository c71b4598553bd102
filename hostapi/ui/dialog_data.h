#pragma once
// Dialog data: small values a dialog keeps between runs of the host, by the dialog's name and a key,
// in the user profile folder.
#include <string>

#include "hostapi/korb_api.h"

// False (and the value untouched) when nothing is kept under the name and key.
KORB_API bool nyuiGetDialogData(const wchar_t* dialogName, const wchar_t* key, int& value);
// False when the profile folder does not take the value.
KORB_API bool nyuiSetDialogData(const wchar_t* dialogName, const wchar_t* key, int value);
// Text values, kept beside the numbers; a key holds one or the other, the last one set.
KORB_API bool nyuiGetDialogData(const wchar_t* dialogName, const wchar_t* key, std::wstring& text);
KORB_API bool nyuiSetDialogData(const wchar_t* dialogName, const wchar_t* key, const wchar_t* text);
