#pragma once
// The maker's list and header controls over MFC's: they take the host's colour theme (the light or
// dark one) for their background, text and frame.
#include "hostapi/korb_api.h"
#include "hostapi/mfc/list_view.h"

class KORB_API CRyUiHeaderCtrl : public CHeaderCtrl {
  DECLARE_DYNAMIC(CRyUiHeaderCtrl)
};

class KORB_API CRyUiListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CRyUiListCtrl)
};

// Theme colour ids the list's owners ask for.
inline constexpr int kRyUiThemeFrameColor = 262;

class KORB_API CRyUiThemedListCtrl : public CRyUiListCtrl {
  DECLARE_DYNAMIC(CRyUiThemedListCtrl)

 public:
  // Reads the theme's colours again (after the theme changed).
  virtual void AssignThemeElements();
  bool IsDarkTheme() const { return dark_; }
  // A colour of the current theme by id; grey for an id the theme does not know.
  COLORREF ThemeColor(int id) const;

 private:
  bool dark_ = false;
};
