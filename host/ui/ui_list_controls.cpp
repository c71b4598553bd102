/*
 * Registers the list controls' runtime classes and gives the themed list a frame colour that
 * follows the theme read at the last AssignThemeElements call.
 */
#include "hostapi/ui/ui_list_controls.h"

#include "hostapi/ui/color_theme.h"

IMPLEMENT_DYNAMIC(CRyUiHeaderCtrl, CHeaderCtrl)
IMPLEMENT_DYNAMIC(CRyUiListCtrl, CListCtrl)
IMPLEMENT_DYNAMIC(CRyUiThemedListCtrl, CRyUiListCtrl)

void CRyUiThemedListCtrl::AssignThemeElements() {
  dark_ = CNyColorTheme::IsDarkTheme();
}

COLORREF CRyUiThemedListCtrl::ThemeColor(int id) const {
  if (id == kRyUiThemeFrameColor) {
    return dark_ ? RGB(30, 30, 30) : RGB(171, 171, 171);
  }
  return RGB(128, 128, 128);
}
