#pragma once
// The light glyph settings dialog: the glyph size on a slider over a preview of the point, spot or
// web glyph, kept in the user profile; and the scoped switch of the resource handle it runs under.
#include "hostapi/mfc/controls.h"
#include "hostapi/ui/ny_ui_dialog.h"
#include "lighting/light_glyph_preview.h"
#include "lighting/xc_color_static.h"

class CTemporaryResourceOverride {
 public:
  explicit CTemporaryResourceOverride(HINSTANCE instance);
  ~CTemporaryResourceOverride();
  CTemporaryResourceOverride(const CTemporaryResourceOverride&) = delete;
  CTemporaryResourceOverride& operator=(const CTemporaryResourceOverride&) = delete;

 private:
  HINSTANCE kept_;
};

class CLightGlyphAppearance : public CNyUiDialog {
 public:
  static constexpr UINT kTemplateId = 2236;
  CLightGlyphAppearance() : CNyUiDialog(kTemplateId) {}
  int glyphType() const { return type_; }
  double sliderPosition() const { return position_; }
  const CXColorStatic& previewTitle() const { return previewTitle_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnPoint();
  afx_msg void OnSpot();
  afx_msg void OnWeb();
  afx_msg void OnDrawingWindowColors();
  DECLARE_MESSAGE_MAP()

 private:
  void chooseType(int type);
  UINT radioOfType() const;

  CSliderCtrl slider_;
  int type_ = kGlyphPoint;
  double position_ = 0;
  CXColorStatic previewTitle_;
  CGlyphPreview preview_;
};
