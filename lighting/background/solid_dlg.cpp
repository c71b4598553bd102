/*
 * Lets the user pick the single colour of a solid background. The swatch's click and the Enter key
 * on it both end in pickColour, which stores the colour, repaints the swatch and rebuilds the
 * preview if there is one.
 */
#include "lighting/background/solid_dlg.h"

#include "lighting/background/background_colors.h"
#include "lighting/background/page_ok_key.h"
#include "lighting/background/page_tool_tips.h"

namespace {
constexpr UINT kSwatch = 5011;
constexpr PageTip kTips[] = {{kSwatch, 5360}};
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
  addPageToolTips(*this, kTips);
  return TRUE;
}

BOOL CSolidDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return answerPageToolTip(lParam, kTips) ? TRUE : CDialog::OnNotify(wParam, lParam, result);
}

void CSolidDlg::OnOK() {
  // Enter arrives as OnOK: off the swatch it is passed on, on the swatch it opens the picker and
  // focus returns there.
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
  // A picker that returns false leaves background, swatch and preview untouched.
  if (!PickTrueColor(colour, GetSafeHwnd())) return;
  background_.setColorSolid(colour);
  swatch_.setColour(EntityColorToRgb(colour));
  swatch_.SetWindowText(L"");
  if (preview_ != nullptr) preview_->rebuildPreview();
}
