/*
 * Holds one set of drawing window colours for the whole process, in a main and an extended part,
 * which are read and replaced together. The viewport background is picked from the main part by
 * the TILEMODE variable.
 */
#include "hostapi/ed/drawing_window_colors.h"

#include "host/ed/drawing_window_colors_state.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"

namespace {

// The host's own defaults: a dark model space, white paper, light glyphs in yellow and web lights in
// a light blue; the rest grey.
struct Colors {
  NyColorSettings main;
  NyColorSettingsEx extended;
  Colors() {
    // Grey fills every entry first, so the named colours below must come after it and an entry
    // without one still has a value.
    for (DWORD& color : main.colors) color = RGB(128, 128, 128);
    for (DWORD& color : extended.colors) color = RGB(128, 128, 128);
    main.colors[kNyModelBackgroundColor] = RGB(33, 40, 48);
    main.colors[kNyLayoutBackgroundColor] = RGB(255, 255, 255);
    main.colors[kNyLightGlyphColor] = RGB(255, 255, 0);
    extended.colors[kNyWebLightGlyphColor] = RGB(128, 200, 255);
  }
};

Colors& current() {
  static Colors colors;
  return colors;
}

}  // namespace

bool nyedGetCurrentColorsEx(NyColorSettings* main, NyColorSettingsEx* extended) {
  if (main == nullptr || extended == nullptr) {
    return false;
  }
  *main = current().main;
  *extended = current().extended;
  return true;
}

COLORREF nyedGetCurrentVPBackgroundColor() {
  NyVariableValue tileMode;
  // Only a short value of 0 means a layout. If the variable cannot be read or has another type,
  // the model space colour is used.
  const bool layout = nyedGetVarValue(L"TILEMODE", tileMode) == RTNORM &&
                      std::holds_alternative<short>(tileMode) && std::get<short>(tileMode) == 0;
  return current().main.colors[layout ? kNyLayoutBackgroundColor : kNyModelBackgroundColor];
}

bool nyedSetCurrentColorsEx(const NyColorSettings* main, const NyColorSettingsEx* extended) {
  // Both parts are required; with either one null, neither is changed.
  if (main == nullptr || extended == nullptr) {
    return false;
  }
  current().main = *main;
  current().extended = *extended;
  return true;
}

void Korb::resetDrawingWindowColors() {
  current() = Colors();
}
