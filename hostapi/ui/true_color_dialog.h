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

// Told each colour the dialog's field comes to name while it is open.
using NyColorDialogCallback = void (*)(void* context, const NyCmColor& color);
// The same with the caller's current and layer colour, whether ByLayer and ByBlock are offered, the
// tabs to show (bits 1, 2, 4) and a live callback.
KORB_API bool nyedSetColorDialogTrueColorEx(NyCmColor& color, bool allowMetaColor,
                                            const NyCmColor& layerColor, int tabs,
                                            NyColorDialogCallback callback, void* context,
                                            HWND owner = nullptr);
