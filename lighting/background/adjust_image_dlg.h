#pragma once
// The adjust-image dialog: the image background placed centred, stretched or tiled, its offsets or
// scales on two sliders (the slider mode is kept for the module's life), an aspect lock and a live
// preview.
#include "hostapi/mfc/controls.h"
#include "hostapi/mfc/tooltip.h"
#include "hostapi/ui/ny_ui_dialog.h"
#include "lighting/background/bg_image_preview.h"

class CAdjustImageDlg : public CNyUiDialog {
 public:
  static constexpr UINT kTemplateId = 5005;
  enum Position : int { kCentre = 0, kStretch = 1, kTile = 2 };
  enum SliderMode : int { kOffsetMode = 0, kScaleMode = 1 };

  explicit CAdjustImageDlg(CWnd* parent = nullptr) : CNyUiDialog(kTemplateId, parent) {}

  // Filled by the image page before the run and read back after OK.
  CString fileName;
  int position = kCentre;
  int aspectLock = 0;
  double xOffset = 0;
  double yOffset = 0;  // the background's y offset negated
  double xScale = 1;
  double yScale = 1;

  // The mode of the sliders, shared by every run.
  static int sliderMode();
  static void setSliderMode(int mode);

  CBgImagePreview& preview() { return preview_; }
  // The tip a slider shows for its position.
  CString sliderTip(bool horizontal, int position) const;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  afx_msg void OnPositionChanged();
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnOffsetMode();
  afx_msg void OnScaleMode();
  afx_msg void OnReset();
  DECLARE_MESSAGE_MAP()

 private:
  void setSlidersForMode();
  void sliderMoved(bool horizontal);
  void choosePosition(int index);

  CBgImagePreview preview_;
  CComboBox positionList_;
  CSliderCtrl horizontal_;
  CSliderCtrl vertical_;
  CToolTipCtrl horizontalTip_;
  CToolTipCtrl verticalTip_;
  int mode_ = kOffsetMode;
};
