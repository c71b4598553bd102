#pragma once
// The host's colour theme: dark or light.
#include "hostapi/korb_api.h"

class KORB_API CNyColorTheme {
 public:
  static bool IsDarkTheme();
  // What the stand-in shows (set by tests and korb; light at the start).
  static void SetDarkTheme(bool dark);
};
