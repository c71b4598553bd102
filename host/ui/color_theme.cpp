#include "hostapi/ui/color_theme.h"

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
  darkTheme() = dark;
}
