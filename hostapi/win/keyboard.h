#pragma once
// The state of the keys as the host's messages left it: the stand-in holds no keyboard, so a key is
// down only while a test or a script holds it.
#include <cstdint>

#include "hostapi/korb_api.h"

inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;

// The high bit is set while the key is down.
KORB_API std::int16_t GetKeyState(int virtualKey);
