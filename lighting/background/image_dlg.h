#pragma once
// The image page of the background dialog: the image file's name, a browser for it and the adjust
// dialog that places the image, over the page's image background.
#include "hostapi/mfc/dialog.h"
#include "hostapi/scene/background.h"
#include "lighting/background/background_preview_base_static.h"

class CImageDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 5004;

  BOOL Create(CWnd* parent) { return CDialog::Create(kTemplateId, parent); }
  void setPreview(NyBackgroundPreviewBaseStatic* preview) { preview_ = preview; }
  NyDbImageBackground& background() { return background_; }
  // Puts the name into the file name box (as the dialog does for an image background it opens on).
  void setFileNameText(const CString& name);
  const CString& currentFileName() const { return currentFileName_; }
  void setCurrentFileName(const CString& name) { currentFileName_ = name; }
  // Whether the background can show the file: its last three letters name a format it reads.
  static bool isSupportedImageName(const CString& name);

 protected:
  BOOL OnInitDialog() override;
  // The texts of its controls' tips.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void DoDataExchange(CDataExchange* dx) override;
  // The page has no use for the OK key: it is the dialog's.
  void OnOK() override;
  afx_msg void OnBrowse();
  afx_msg void OnAdjust();
  afx_msg void OnFileNameChanged();
  DECLARE_MESSAGE_MAP()

 private:
  void useFile(const CString& name);

  CString fileName_;
  CString currentFileName_;
  NyBackgroundPreviewBaseStatic* preview_ = nullptr;
  NyDbImageBackground background_;
};
