#pragma once
// The platform shell: opening a file or an address with the program the user chose for it.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

inline constexpr int SW_SHOWNORMAL = 1;

// Performs the verb ("open", ...) on the file or address. Answers a value above 32 on success.
KORB_API HINSTANCE ShellExecuteW(HWND owner, const wchar_t* verb, const wchar_t* file,
                                 const wchar_t* parameters, const wchar_t* directory, int showCommand);
