#pragma once
// The colours the host draws its drawing windows in (the user sets them in the drawing window
// colours dialog): the main settings and the extended ones, each a table of RGB colours.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

inline constexpr int kNyMainColorCount = 64;
inline constexpr int kNyExtendedColorCount = 16;

struct NyColorSettings {
  // RGB() values; the places the module reads are named below.
  DWORD colors[kNyMainColorCount] = {};
};
struct NyColorSettingsEx {
  DWORD colors[kNyExtendedColorCount] = {};
};

inline constexpr int kNyModelBackgroundColor = 0;   // model space's background
inline constexpr int kNyLayoutBackgroundColor = 1;  // a layout's paper
inline constexpr int kNyLightGlyphColor = 52;       // point and spot light glyphs
inline constexpr int kNyWebLightGlyphColor = 0;     // of the extended settings: web light glyphs

// The current colours; false when an argument is null.
KORB_API bool nyedGetCurrentColorsEx(NyColorSettings* main, NyColorSettingsEx* extended);
// The background colour of the current viewport's drawing window (model space's, or the layout's
// paper when a layout is current).
KORB_API COLORREF nyedGetCurrentVPBackgroundColor();
// Sets them, as the host's dialog does.
KORB_API bool nyedSetCurrentColorsEx(const NyColorSettings* main, const NyColorSettingsEx* extended);

// The drawing window colours dialog is the host module "vdraids.oxm"'s: loaded, it registers the
// service "KorbVdraids" and exports ShowDrawingWindowColorsDialog(context, element), which opens the
// dialog on the context's colours with the element chosen and answers 1 when the user pressed OK (the
// colours are then current), else 0.
inline constexpr const wchar_t* kNyDrawingWindowColorsModuleName = L"vdraids.oxm";
inline constexpr const wchar_t* kNyDrawingWindowColorsServiceName = L"KorbVdraids";
inline constexpr const wchar_t* kNyShowDrawingWindowColorsDialogName = L"ShowDrawingWindowColorsDialog";
using NyShowDrawingWindowColorsDialogFunction = int (*)(int context, int element);
// The dialog's template and its fields ("red,green,blue").
inline constexpr int kNyDrawingWindowColorsDialogId = 2020;
inline constexpr int kNyModelBackgroundColorField = 2021;
inline constexpr int kNyLayoutBackgroundColorField = 2022;
inline constexpr int kNyLightGlyphColorField = 2023;
inline constexpr int kNyWebLightGlyphColorField = 2024;
