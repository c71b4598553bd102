#pragma once
// The dialog inside the light list palette: the list of lights, a description below it, and what
// clicks, keys and menus on the rows do to the drawing (its pick-first set, the lights' glyphs).
#include <memory>

#include "hostapi/mfc/gdi.h"
#include "hostapi/mfc/menu.h"
#include "hostapi/ui/ny_ui_dialog.h"
#include "hostapi/ui/palette_theme.h"
#include "lighting/light_list_ctrl.h"
#include "lighting/xc_tooltip.h"

class CLightListDlg : public CNyUiDialog {
 public:
  static constexpr UINT kTemplateId = 2239;
  static constexpr UINT kListId = 2063;
  static constexpr UINT kDescriptionId = 2058;
  static constexpr int kDescriptionShown = 8;

  CLightListDlg();

  CLightListCtrl& list() { return list_; }
  bool descriptionVisible() const { return descriptionVisible_; }
  int descriptionFlags() const { return descriptionFlags_; }
  void ShowDescription(bool visible);
  void ToggleDescription();
  void LayoutList();
  // The palette's theme changed: colours, font and the list's images. Without a palette-set theme
  // the host's colour theme gives the colours and the dialog keeps its font.
  void ApplyTheme(const CRyUiPaletteTheme* theme);
  COLORREF backgroundColor() const { return backgroundColor_; }
  COLORREF textColor() const { return textColor_; }

  // What a click on a row does with the key flags of the click (LVKF_CONTROL, LVKF_SHIFT).
  void OnListClick(int row, UINT keyFlags);
  void OnListDblClick(int row);
  void OnListRClick(int row, CPoint screenPoint);
  void SetGlyphDisplayOfSelection(int display);

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* message) override;
  void PostNcDestroy() override;
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg LRESULT OnCtlColor(WPARAM dc, LPARAM control);
  afx_msg void OnRButtonDown(UINT keys, CPoint point);
  afx_msg void OnClickNotice(NMHDR* notice, LRESULT* result);
  afx_msg void OnDblClickNotice(NMHDR* notice, LRESULT* result);
  afx_msg void OnRClickNotice(NMHDR* notice, LRESULT* result);
  afx_msg void OnHeaderItemChanged(NMHDR* notice, LRESULT* result);
  afx_msg void OnToggleDescription();
  afx_msg void OnDelete();
  afx_msg void OnProperties();
  afx_msg void OnGlyphAuto();
  afx_msg void OnGlyphOn();
  afx_msg void OnGlyphOff();
  DECLARE_MESSAGE_MAP()

 private:
  std::wstring descriptionText() const;
  void ShowPropertiesPalette();

  CBrush background_;
  COLORREF backgroundColor_ = 0;
  COLORREF textColor_ = 0;
  // The theme font, replaced with each theme that brings one.
  std::unique_ptr<CFont> font_;
  CLightListCtrl list_;
  CMenu backgroundMenu_;
  CMenu rowMenu_;
  CMenu glyphMenu_;
  int descriptionFlags_ = kDescriptionShown;
  bool descriptionVisible_ = true;
  int width_ = 0;
  int descriptionHeight_ = 0;
  XCToolTip descriptionTip_;
};

// Shows the host's properties palette and gives it the focus.
void FocusPropertiesPalette();
