#pragma once
// The system's measures: the double-click time, the screen's and captions' sizes and the version
// Windows reports. (The cursor's place is in hostapi/mfc/common_controls.h.)
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

// Milliseconds between the clicks of a double click: 500.
KORB_API UINT GetDoubleClickTime();

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
// Pixels at the host's DPI: a screen of 1920 x 1080 at 96 DPI, captions of 23, icons of 32 x 32.
KORB_API int GetSystemMetrics(int index);
// The major version in the low byte, the minor version in the next: Windows reports 6.2 to programs
// that do not declare a later one.
KORB_API DWORD GetVersion();
