#pragma once
// The host's colour dialog. Its one field, "Color" (control 2010), takes a true colour as
// "red,green,blue" (each 0 to 255) or a palette index from 1 to 255; OK refuses anything else with a
// message box and stays open.
#include "hostapi/db/cm_color.h"
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

inline constexpr int kNyTrueColorDialogId = 2000;
inline constexpr int kNyTrueColorFieldId = 2010;

// Opens on `color`; true with the colour chosen when the user pressed OK, false (and the colour
// unchanged) when cancelled.
KORB_API bool nyedSetColorDialogTrueColor(NyCmColor& color, HWND owner = nullptr);
