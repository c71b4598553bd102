#pragma once
// The solid page of the background dialog: one colour swatch over the page's solid background.
#include "hostapi/mfc/dialog.h"
#include "hostapi/scene/background.h"
#include "lighting/background/background_static.h"

class CSolidDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 5002;
  CSolidDlg();

  BOOL Create(CWnd* parent) { return CDialog::Create(kTemplateId, parent); }
  void setPreview(NyBackgroundPreviewBaseStatic* preview) { preview_ = preview; }
  NyDbSolidBackground& background() { return background_; }
  CBackgroundStatic& swatch() { return swatch_; }
  // The host's colour dialog on the solid colour; the swatch and the preview follow a confirmed one.
  void pickColour();

 protected:
  BOOL OnInitDialog() override;
  // The texts of its controls' tips.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The OK key picks the colour while the swatch has the focus; else it is the dialog's.
  void OnOK() override;
  afx_msg void OnSwatch();
  DECLARE_MESSAGE_MAP()

 private:
  CBackgroundStatic swatch_;
  NyBackgroundPreviewBaseStatic* preview_ = nullptr;
  NyDbSolidBackground background_;
};
