#pragma once
// The background dialog: the kind of a view's background (none, solid, gradient, image, sun & sky),
// a page to edit it and a preview; on OK a new background of the chosen kind for the caller.
#include <memory>

#include "hostapi/mfc/controls.h"
#include "hostapi/ui/ny_ui_dialog.h"
#include "lighting/background/background_preview_by_gs.h"
#include "lighting/background/background_static.h"
#include "lighting/background/bg_image_preview.h"
#include "lighting/background/gradient_dlg.h"
#include "lighting/background/image_dlg.h"
#include "lighting/background/solid_dlg.h"
#include "lighting/background/sun_sky_property_panel.h"

class NyDbBackground;

class CBackgroundDlg : public CNyUiDialog {
 public:
  static constexpr UINT kTemplateId = 5001;
  enum Kind : int { kNone = 0, kSolid = 1, kGradient = 2, kImage = 3, kSunSky = 4 };

  explicit CBackgroundDlg(CWnd* parent = nullptr);
  ~CBackgroundDlg() override;

  // The caller's kind: -2 (the page of the input, alternate title), -1 (the page of the input), 0..4.
  void setInitialKind(int kind) { initialKind_ = kind; }
  void setAlternateTitle(bool on) { alternateTitle_ = on; }
  void setInput(NyDbBackground* input) { input_ = input; }
  void setSunAndSkyOnly(bool on) { sunAndSkyOnly_ = on; }
  // The sun that OK gives the values of the page's preview sun (the owner's), when it has one.
  void setOwnerSun(const NyDbObjectId& sunId) { ownerSun_ = sunId; }
  // The background made on OK (null for none, or before OK); the dialog keeps owning it.
  NyDbBackground* result() const { return result_.get(); }
  int currentKind() const { return currentKind_; }

  CSolidDlg& solidPage() { return solid_; }
  CGradientDlg& gradientPage() { return gradient_; }
  CImageDlg& imagePage() { return image_; }
  NySunSkyPropertyPanel& sunSkyPage() { return sunSky_; }
  CBackgroundStatic& solidPreview() { return solidPreview_; }
  CBackgroundStatic& gradientPreview() { return gradientPreview_; }
  CBgImagePreview& imagePreview() { return imagePreview_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnKindChanged();
  afx_msg void OnApplyPreviewSun();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void createPages();
  void createPreviews();
  void addPreviewToolTips();
  int kindOfInput();
  void previewStartingSun();
  void showKind(int kind);
  void enterSunSky();
  void leaveSunSky();

  CComboBox kinds_;
  CSolidDlg solid_;
  CGradientDlg gradient_;
  CImageDlg image_;
  NySunSkyPropertyPanel sunSky_;
  CBackgroundStatic solidPreview_;
  CBackgroundStatic gradientPreview_;
  std::unique_ptr<NyBackgroundPreviewByGs> sunSkyPreview_;
  CBgImagePreview imagePreview_;
  std::unique_ptr<NyDbBackground> result_;
  NyDbBackground* input_ = nullptr;
  NyDbObjectId ownerSun_;
  int initialKind_ = kNone;
  bool sunAndSkyOnly_ = false;
  SIZE initialSize_{};
  bool alternateTitle_ = false;
  int currentKind_ = -1;
};

// A new background of the same kind with the same values (null for a kind the dialog does not make).
std::unique_ptr<NyDbBackground> copyOf(const NyDbBackground& background);

// Keeps the dialog's rectangle while sun & sky is shown, as dialog data of the background dialog.
void SaveBackgroundDlgRect(CNyUiDialog& dialog);

// Runs the dialog for a view, a viewport table record or a layout viewport (the owner, or null):
// 1 when the user confirmed, with a new background (or null for none) in `result`; 0 otherwise.
int RunBackgroundDialogForOwner(int kind, NyDbBackground* background, NyDbBackground** result,
                                NyDbObject* owner);
