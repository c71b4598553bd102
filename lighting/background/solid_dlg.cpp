#include "lighting/background/solid_dlg.h"

#include "lighting/background/background_colors.h"
#include "lighting/background/page_ok_key.h"

namespace {
constexpr UINT kSwatch = 5011;
}  // namespace

BEGIN_MESSAGE_MAP(CSolidDlg, CDialog)
ON_BN_CLICKED(kSwatch, &CSolidDlg::OnSwatch)
END_MESSAGE_MAP()

CSolidDlg::CSolidDlg() {
  background_.setColorSolid(NyCmEntityColor(128, 128, 255));
}

BOOL CSolidDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  swatch_.SubclassDlgItem(kSwatch, this);
  swatch_.setFocusHandOff(true);
  return TRUE;
}

void CSolidDlg::OnOK() {
  if (::GetFocus() != swatch_.GetSafeHwnd()) {
    passOkKeyToDialog(*this);
    return;
  }
  pickColour();
  swatch_.drawFocusRectangle();
  swatch_.SetFocus();
}

void CSolidDlg::OnSwatch() {
  pickColour();
}

void CSolidDlg::pickColour() {
  NyCmEntityColor colour = background_.colorSolid();
  if (!PickTrueColor(colour, GetSafeHwnd())) return;
  background_.setColorSolid(colour);
  swatch_.setColour(EntityColorToRgb(colour));
  swatch_.SetWindowText(L"");
  if (preview_ != nullptr) preview_->rebuildPreview();
}
