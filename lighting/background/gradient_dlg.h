#pragma once
// The gradient page of the background dialog: top, middle and bottom swatches, the three-colour
// option and the rotation box over the page's gradient background.
#include "hostapi/mfc/controls.h"
#include "hostapi/mfc/dialog.h"
#include "hostapi/scene/background.h"
#include "lighting/background/background_static.h"
#include "lighting/background/lx_edit.h"

class CGradientDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 5003;
  static constexpr int kRotationLimit = 90;
  CGradientDlg();

  BOOL Create(CWnd* parent) { return CDialog::Create(kTemplateId, parent); }
  void setPreview(NyBackgroundPreviewBaseStatic* preview) { preview_ = preview; }
  NyDbGradientBackground& background() { return background_; }
  CBackgroundStatic& topSwatch() { return top_; }
  CBackgroundStatic& middleSwatch() { return middle_; }
  CBackgroundStatic& bottomSwatch() { return bottom_; }
  // The page's controls take the background's values (when the dialog shows the page).
  void showBackground();

 protected:
  BOOL OnInitDialog() override;
  // The texts of its controls' tips.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void DoDataExchange(CDataExchange* dx) override;
  // The OK key picks the colour of the swatch that has the focus; else it is the dialog's.
  void OnOK() override;
  afx_msg void OnThreeColours();
  afx_msg void OnTop();
  afx_msg void OnMiddle();
  afx_msg void OnBottom();
  afx_msg void OnRotationChanged();
  afx_msg void OnSpin(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void pick(CBackgroundStatic& swatch, NyCmEntityColor (NyDbGradientBackground::*get)() const,
            Korb::ErrorStatus (NyDbGradientBackground::*set)(const NyCmEntityColor&));
  void showMiddle();

  CStatic middleLabel_;
  CBackgroundStatic top_;
  CBackgroundStatic middle_;
  CBackgroundStatic bottom_;
  int threeColours_ = 0;
  int rotation_ = 0;
  ClxEdit rotationBox_;
  CSpinButtonCtrl rotationSpin_;
  NyBackgroundPreviewBaseStatic* preview_ = nullptr;
  NyDbGradientBackground background_;
  bool initialised_ = false;
};
