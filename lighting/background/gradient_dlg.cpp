/*
 * Edits a gradient background through three colour swatches, a three-colour check box and a
 * rotation box with a spin control. The page owns the background object; its handlers write a
 * change into it and then ask the preview, when one is set, to rebuild. showBackground goes the
 * other way, from the background to the controls. Text set by the page raises the same change
 * notice as typing, so showBackground and the clamping in OnRotationChanged switch initialised_
 * off around it.
 */
#include "lighting/background/gradient_dlg.h"

#include <cwchar>

#include "core/resource_handle_switch.h"
#include "hostapi/mfc/message_box.h"
#include "lighting/background/background_colors.h"
#include "lighting/background/page_ok_key.h"
#include "lighting/background/page_tool_tips.h"
#include "lighting/lighting_resources.h"

namespace {

constexpr UINT kThreeColours = 5003;
constexpr UINT kRotationBox = 5004;
constexpr UINT kRotationSpin = 5005;
constexpr UINT kMiddleLabel = 5008;
constexpr UINT kMiddleSwatch = 5009;
constexpr UINT kTopSwatch = 5012;
constexpr UINT kBottomSwatch = 5013;
constexpr unsigned kStrRotationLimit = 5210;
// Height doubles as the three-colour switch: showBackground ticks the box for a height above 0,
// and 0 stands for two colours.
constexpr double kThreeColourHeight = 0.33;
constexpr double kMiddleHorizon = 0.5;
constexpr PageTip kTips[] = {{kTopSwatch, 5361},    {kMiddleSwatch, 5362}, {kBottomSwatch, 5363},
                             {kThreeColours, 5364}, {kRotationBox, 5365},  {kRotationSpin, 5365}};

}  // namespace

BEGIN_MESSAGE_MAP(CGradientDlg, CDialog)
ON_BN_CLICKED(kThreeColours, &CGradientDlg::OnThreeColours)
ON_BN_CLICKED(kTopSwatch, &CGradientDlg::OnTop)
ON_BN_CLICKED(kMiddleSwatch, &CGradientDlg::OnMiddle)
ON_BN_CLICKED(kBottomSwatch, &CGradientDlg::OnBottom)
ON_EN_CHANGE(kRotationBox, &CGradientDlg::OnRotationChanged)
ON_NOTIFY(UDN_DELTAPOS, kRotationSpin, &CGradientDlg::OnSpin)
END_MESSAGE_MAP()

CGradientDlg::CGradientDlg() {
  background_.setColorTop(NyCmEntityColor(204, 204, 204));
  background_.setColorMiddle(NyCmEntityColor(128, 128, 128));
  background_.setColorBottom(NyCmEntityColor(51, 51, 51));
  // Height 0 agrees with threeColours_ starting at 0; the middle grey is set already but waits
  // until the box is ticked.
  background_.setHeight(0.0);
  background_.setHorizon(kMiddleHorizon);
}

// The check box is exchanged before the rotation, so rotation text that is no number, which ends
// the exchange, still leaves threeColours_ up to date.
void CGradientDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Check(dx, kThreeColours, threeColours_);
  DDX_Text(dx, kRotationBox, rotation_);
}

BOOL CGradientDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  middleLabel_.SubclassDlgItem(kMiddleLabel, this);
  top_.SubclassDlgItem(kTopSwatch, this);
  middle_.SubclassDlgItem(kMiddleSwatch, this);
  bottom_.SubclassDlgItem(kBottomSwatch, this);
  rotationBox_.SubclassDlgItem(kRotationBox, this);
  rotationSpin_.SubclassDlgItem(kRotationSpin, this);
  rotationSpin_.SetBuddy(&rotationBox_);
  rotationSpin_.SetRange(-kRotationLimit, kRotationLimit);
  showMiddle();
  addPageToolTips(*this);
  // Set last: the base call's exchange and the spin setup may change the box's text, and
  // OnRotationChanged must not take that for typing.
  initialised_ = true;
  return TRUE;
}

BOOL CGradientDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return answerPageToolTip(lParam, kTips) ? TRUE : CDialog::OnNotify(wParam, lParam, result);
}

void CGradientDlg::showBackground() {
  top_.setColour(EntityColorToRgb(background_.colorTop()));
  middle_.setColour(EntityColorToRgb(background_.colorMiddle()));
  bottom_.setColour(EntityColorToRgb(background_.colorBottom()));
  // The box holds whole numbers: a rotation of 12.7 shows as 12, while the background keeps 12.7
  // until the box's text changes.
  rotation_ = static_cast<int>(background_.rotation());
  threeColours_ = background_.height() > 0.0 ? 1 : 0;
  // The former value is put back rather than true, so a call before OnInitDialog has finished does
  // not switch the handler on early.
  const bool kept = initialised_;
  initialised_ = false;  // the box's new text is the background's own rotation
  UpdateData(FALSE);
  rotationSpin_.SetPos(rotation_);
  initialised_ = kept;
  showMiddle();
}

// Goes by threeColours_ and not by the check box itself, so callers refresh the member first.
void CGradientDlg::showMiddle() {
  const int show = threeColours_ != 0 ? SW_SHOW : SW_HIDE;
  middleLabel_.ShowWindow(show);
  middle_.ShowWindow(show);
}

void CGradientDlg::OnThreeColours() {
  UpdateData(TRUE);
  showMiddle();
  if (threeColours_ != 0) {
    background_.setHeight(kThreeColourHeight);
    background_.setHorizon(kMiddleHorizon);
  } else {
    // The middle colour stays in the background, so ticking the box again brings it back; the
    // horizon returns to 0.5 then.
    background_.setHeight(0.0);
  }
  UpdateData(FALSE);
  if (preview_ != nullptr) preview_->rebuildPreview();
  GetDlgItem(kThreeColours)->SetFocus();
}

// Shared by the three swatches: the member pointers choose which colour is read and written. When
// PickTrueColor answers false, background, swatch and preview stay as they were.
void CGradientDlg::pick(CBackgroundStatic& swatch, NyCmEntityColor (NyDbGradientBackground::*get)() const,
                        Korb::ErrorStatus (NyDbGradientBackground::*set)(const NyCmEntityColor&)) {
  NyCmEntityColor colour = (background_.*get)();
  if (!PickTrueColor(colour, GetSafeHwnd())) return;
  (background_.*set)(colour);
  swatch.setColour(EntityColorToRgb(colour));
  swatch.SetWindowText(L"");
  UpdateData(TRUE);
  if (preview_ != nullptr) preview_->rebuildPreview();
}

void CGradientDlg::OnOK() {
  const HWND focus = ::GetFocus();
  CBackgroundStatic* swatch = focus == top_.GetSafeHwnd()      ? &top_
                              : focus == middle_.GetSafeHwnd() ? &middle_
                              : focus == bottom_.GetSafeHwnd() ? &bottom_
                                                               : nullptr;
  if (swatch == nullptr) {
    passOkKeyToDialog(*this);
    return;
  }
  if (swatch == &top_) OnTop();
  if (swatch == &middle_) OnMiddle();
  if (swatch == &bottom_) OnBottom();
  swatch->drawFocusRectangle();
  swatch->SetFocus();
}

void CGradientDlg::OnTop() {
  pick(top_, &NyDbGradientBackground::colorTop, &NyDbGradientBackground::setColorTop);
}
void CGradientDlg::OnMiddle() {
  pick(middle_, &NyDbGradientBackground::colorMiddle, &NyDbGradientBackground::setColorMiddle);
}
void CGradientDlg::OnBottom() {
  pick(bottom_, &NyDbGradientBackground::colorBottom, &NyDbGradientBackground::setColorBottom);
}

// A result of 0 lets the spin control take its step; the background follows through
// OnRotationChanged when the box's text changes.
void CGradientDlg::OnSpin(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
}

void CGradientDlg::OnRotationChanged() {
  if (!initialised_) return;
  CString text;
  GetDlgItemText(kRotationBox, text);
  // An emptied box or a lone minus sign is a number still being typed, so it passes without a
  // message and the background keeps its last rotation.
  if (text.IsEmpty() || text == L"-") return;
  {
    const ResourceHandleSwitch resources(lightingResources());
    if (!UpdateData(TRUE)) return;
    // 0 means within range, which works because neither limit is 0: 120 gives 90, -95 gives -90
    // and 45 gives 0.
    const int limit = rotation_ > kRotationLimit    ? kRotationLimit
                      : rotation_ < -kRotationLimit ? -kRotationLimit
                                                    : 0;
    if (limit != 0) {
      wchar_t message[256];
      std::swprintf(message, 256, lightingString(kStrRotationLimit).c_str(), limit);
      AfxMessageBox(message, MB_ICONEXCLAMATION);
      rotation_ = limit;
    }
    if (limit != 0) {
      // Only a clamped value is written back, so that typing goes on where the caret is.
      initialised_ = false;
      // Setting the text sends the change notice again; with the flag off the nested call returns
      // at once.
      UpdateData(FALSE);
      initialised_ = true;
    }
  }
  background_.setRotation(double(rotation_));
  if (preview_ != nullptr) preview_->rebuildPreview();
  GetDlgItem(kRotationBox)->SetFocus();
}
