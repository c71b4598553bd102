#pragma once
// The photometric web file dialog.
#include <string>

// 1 when a file was chosen (its name in `fileName`), 2 when cancelled or the dialog cannot be shown.
int PopupIESFileNavDlg(std::wstring& fileName);
