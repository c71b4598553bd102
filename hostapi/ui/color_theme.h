#pragma once
// The host's colour theme: dark or light.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

class KORB_API CNyColorTheme {
 public:
  static bool IsDarkTheme();
  // What the stand-in shows (set by tests and korb; light at the start).
  static void SetDarkTheme(bool dark);
  // The current theme's colour of a numbered element (8 a palette's background, 60 text, 285 a tab's
  // edge, 286 the selected tab, 287 the tab strip); black for an element there is none of.
  static COLORREF GetColor(int element);
};
