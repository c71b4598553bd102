/*
 * Looks up a light or dark colour for a numbered element, choosing by one shared flag that starts
 * out light.
 */
#include "hostapi/ui/color_theme.h"

#include "host/ui/palette_framework.h"

namespace {

bool& darkTheme() {
  static bool dark = false;
  return dark;
}

struct ElementColors {
  int element;
  COLORREF light;
  COLORREF dark;
};

constexpr ElementColors kElements[] = {{8, RGB(245, 245, 245), RGB(59, 68, 83)},
                                       {60, RGB(20, 20, 20), RGB(245, 245, 245)},
                                       {285, RGB(160, 160, 160), RGB(30, 36, 44)},
                                       {286, RGB(255, 255, 255), RGB(73, 84, 102)},
                                       {287, RGB(225, 225, 225), RGB(46, 53, 65)}};

}  // namespace

COLORREF CNyColorTheme::GetColor(int element) {
  for (const ElementColors& colors : kElements) {
    if (colors.element == element) return darkTheme() ? colors.dark : colors.light;
  }
  // An element missing from the table, such as 9, is black in both themes.
  return RGB(0, 0, 0);
}

bool CNyColorTheme::IsDarkTheme() {
  return darkTheme();
}

void CNyColorTheme::SetDarkTheme(bool dark) {
  if (darkTheme() == dark) {
    return;
  }
  // Set before the palettes are told, so that a GetColor call made during the notification already
  // answers for the new theme.
  darkTheme() = dark;
  Korb::tellPaletteSetsThemeChanged(dark);
}
