#include "hostapi/ui/color_theme.h"

#include "host/ui/palette_framework.h"

namespace {

bool& darkTheme() {
  static bool dark = false;
  return dark;
}

}  // namespace

bool CNyColorTheme::IsDarkTheme() {
  return darkTheme();
}

void CNyColorTheme::SetDarkTheme(bool dark) {
  if (darkTheme() == dark) {
    return;
  }
  darkTheme() = dark;
  Korb::tellPaletteSetsThemeChanged(dark);
}
