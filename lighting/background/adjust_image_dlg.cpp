/*
 * Lets the user place a background picture with two sliders that set either offsets or scales, and
 * carries each accepted move straight into the fields and the preview, not just at OK. The slider,
 * mode and reset handlers first call UpdateData(TRUE), which runs DoDataExchange and brings mode_
 * in line with the radio buttons; a slider position has no meaning until the mode is known.
 * Vertical values change sign between slider and field, because a vertical slider counts
 * downwards. Choosing another position kind returns offsets and scales to neutral.
 */
#include "lighting/background/adjust_image_dlg.h"

#include <cwchar>

#include "core/resource_handle_switch.h"
#include "lighting/lighting_resources.h"

namespace {

constexpr UINT kHorizontalSlider = 5014;
constexpr UINT kVerticalSlider = 5015;
// The two radio ids form one run, offset first: DDX_Radio turns the checked one into a zero-based
// index, so the mode constants must keep the same order.
constexpr UINT kOffsetRadio = 5016;
constexpr UINT kScaleRadio = 5017;
constexpr UINT kAspectLock = 5018;
constexpr UINT kPositionList = 5019;
constexpr UINT kFrame = 5020;
constexpr UINT kPreview = 5021;
constexpr UINT kReset = 5051;
// The three list entries take consecutive ids from here: 5003, 5004 and 5005.
constexpr unsigned kStrFirstPosition = 5003;
constexpr unsigned kStrXScaleTip = 5206;
constexpr unsigned kStrYScaleTip = 5207;
constexpr unsigned kStrXOffsetTip = 5208;
constexpr unsigned kStrYOffsetTip = 5209;
constexpr int kOffsetRange = 2000;
constexpr int kScaleRange = 100;
// Slider positions per unit of scale: position 15 is 1.5, and the range of 100 either way reaches
// 10.0.
constexpr double kScaleStep = 10.0;

// The slider mode outlives each run of the dialog, for as long as the module is loaded.
int keptSliderMode = CAdjustImageDlg::kOffsetMode;

const NyUiResizeRule kResizeRules[] = {
    {kFrame, NYUI_STRETCH_HORIZONTALLY, 100},
    {kFrame, NYUI_STRETCH_VERTICALLY, 100},
    {kPreview, NYUI_STRETCH_HORIZONTALLY, 100},
    {kPreview, NYUI_STRETCH_VERTICALLY, 100},
    {kVerticalSlider, NYUI_MOVE_RIGHT, 100},
    {kVerticalSlider, NYUI_STRETCH_VERTICALLY, 100},
    {kHorizontalSlider, NYUI_MOVE_DOWN, 100},
    {kHorizontalSlider, NYUI_STRETCH_HORIZONTALLY, 100},
    {kAspectLock, NYUI_MOVE_DOWN, 100},
    {kReset, NYUI_MOVE_RIGHT, 100},
    {kReset, NYUI_MOVE_DOWN, 100},
    {IDOK, NYUI_MOVE_RIGHT, 100},
    {IDOK, NYUI_MOVE_DOWN, 100},
    {IDCANCEL, NYUI_MOVE_RIGHT, 100},
    {IDCANCEL, NYUI_MOVE_DOWN, 100},
    {9, NYUI_MOVE_RIGHT, 100},
    {9, NYUI_MOVE_DOWN, 100},
};

// The string is the printf format itself, and variadic arguments are not converted to suit it, so
// `whole` must agree with its conversion: an int for a whole number, a double otherwise.
CString formatted(unsigned stringId, double value, bool whole) {
  wchar_t text[80];
  if (whole) {
    std::swprintf(text, 80, lightingString(stringId).c_str(), static_cast<int>(value));
  } else {
    std::swprintf(text, 80, lightingString(stringId).c_str(), value);
  }
  return CString(text);
}

}  // namespace

BEGIN_MESSAGE_MAP(CAdjustImageDlg, CNyUiDialog)
ON_CBN_SELCHANGE(kPositionList, &CAdjustImageDlg::OnPositionChanged)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_BN_CLICKED(kOffsetRadio, &CAdjustImageDlg::OnOffsetMode)
ON_BN_CLICKED(kScaleRadio, &CAdjustImageDlg::OnScaleMode)
ON_BN_CLICKED(kReset, &CAdjustImageDlg::OnReset)
END_MESSAGE_MAP()

int CAdjustImageDlg::sliderMode() {
  return keptSliderMode;
}

void CAdjustImageDlg::setSliderMode(int mode) {
  keptSliderMode = mode;
}

// Works in both directions: on loading, the kept mode checks the button; on saving, the checked
// button overwrites mode_. The last line then keeps the result for the next run.
void CAdjustImageDlg::DoDataExchange(CDataExchange* dx) {
  CNyUiDialog::DoDataExchange(dx);
  DDX_Check(dx, kAspectLock, aspectLock);
  mode_ = keptSliderMode;
  DDX_Radio(dx, kOffsetRadio, mode_);
  keptSliderMode = mode_;
}

BOOL CAdjustImageDlg::OnInitDialog() {
  CNyUiDialog::OnInitDialog();
  SetContextHelpPrefix(L"VCAM");
  SetHelpTag(L"AdjustBackgroundImageDialog");
  preview_.SubclassDlgItem(kPreview, this);
  preview_.LoadImageFile(fileName.GetString());
  preview_.setScales(float(xScale), float(yScale));
  preview_.setOffsets(float(xOffset), float(yOffset));
  preview_.Invalidate();
  SetResizeRules(kResizeRules, std::size(kResizeRules));
  SetDialogName(L"NyBackground");
  positionList_.SubclassDlgItem(kPositionList, this);
  horizontal_.SubclassDlgItem(kHorizontalSlider, this);
  vertical_.SubclassDlgItem(kVerticalSlider, this);
  {
    const ResourceHandleSwitch resources(lightingResources());
    for (int i = 0; i < 3; ++i) {
      const int at = positionList_.AddString(lightingString(kStrFirstPosition + unsigned(i)).c_str());
      positionList_.SetItemData(at, DWORD_PTR(i + 1));
    }
    positionList_.SetCurSel(position);
    // The index equals `position` here, so the reset inside is skipped and the scales and offsets
    // the dialog was opened with survive; only the preview's kind and the enabled state are set.
    choosePosition(position);
  }
  CheckDlgButton(kAspectLock, aspectLock != 0 ? BST_CHECKED : BST_UNCHECKED);
  mode_ = keptSliderMode;
  CheckRadioButton(kOffsetRadio, kScaleRadio, mode_ == kScaleMode ? kScaleRadio : kOffsetRadio);
  // Has to precede the tips below, whose first texts are made from the slider positions and mode_.
  setSlidersForMode();
  horizontalTip_.Create(&horizontal_);
  horizontalTip_.AddTool(&horizontal_, sliderTip(true, horizontal_.GetPos()));
  horizontalTip_.Activate(TRUE);
  verticalTip_.Create(&vertical_);
  verticalTip_.AddTool(&vertical_, sliderTip(false, vertical_.GetPos()));
  verticalTip_.Activate(TRUE);
  return TRUE;
}

void CAdjustImageDlg::OnOK() {
  UpdateData(TRUE);
  CNyUiDialog::OnOK();
}

// The range is set before the position, since a slider confines its position to the current range.
// Fractions are cut for display only: an xScale of 1.25 puts the slider at 12, and the field stays
// 1.25 until that slider is moved.
void CAdjustImageDlg::setSlidersForMode() {
  if (mode_ == kOffsetMode) {
    horizontal_.SetRange(-kOffsetRange, kOffsetRange);
    vertical_.SetRange(-kOffsetRange, kOffsetRange);
    horizontal_.SetPos(static_cast<int>(xOffset));
    vertical_.SetPos(static_cast<int>(-yOffset));
  } else {
    horizontal_.SetRange(-kScaleRange, kScaleRange);
    vertical_.SetRange(-kScaleRange, kScaleRange);
    horizontal_.SetPos(static_cast<int>(xScale * kScaleStep));
    vertical_.SetPos(static_cast<int>(yScale * -kScaleStep));
  }
}

void CAdjustImageDlg::choosePosition(int index) {
  // The list answers -1 when nothing is selected; the current choice then stays.
  if (index < 0) return;
  if (index != position) {
    xScale = yScale = 1.0;
    xOffset = yOffset = 0.0;
    preview_.setScales(1.0f, 1.0f);
    preview_.setOffsets(0.0f, 0.0f);
    preview_.Invalidate();
    setSlidersForMode();
    // Field and check box are cleared together, otherwise the next UpdateData(TRUE) would read the
    // old tick back into the field.
    aspectLock = 0;
    CheckDlgButton(kAspectLock, BST_UNCHECKED);
  }
  preview_.setPositionKind(static_cast<int>(positionList_.GetItemData(index)));
  preview_.Invalidate();
  position = index;
  // A stretched picture has no use for offset or scale, so the controls for them are disabled.
  const BOOL movable = index != kStretch;
  horizontal_.EnableWindow(movable);
  vertical_.EnableWindow(movable);
  GetDlgItem(kAspectLock)->EnableWindow(movable);
}

void CAdjustImageDlg::OnPositionChanged() {
  choosePosition(positionList_.GetCurSel());
}

// UpdateData comes first because setSlidersForMode reads mode_, which still holds the previous
// mode until the exchange.
void CAdjustImageDlg::OnOffsetMode() {
  UpdateData(TRUE);
  setSlidersForMode();
}

void CAdjustImageDlg::OnScaleMode() {
  UpdateData(TRUE);
  setSlidersForMode();
}

void CAdjustImageDlg::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  CNyUiDialog::OnHScroll(code, position, bar);
  sliderMoved(true);
}

void CAdjustImageDlg::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  CNyUiDialog::OnVScroll(code, position, bar);
  sliderMoved(false);
}

// Turns a slider position into the field of the current mode. In scale mode a vertical position of
// -25 gives a yScale of 2.5; in offset mode a vertical position of -300 gives a yOffset of 300.
void CAdjustImageDlg::sliderMoved(bool horizontal) {
  UpdateData(TRUE);
  CSliderCtrl& slider = horizontal ? horizontal_ : vertical_;
  const int p = slider.GetPos();
  if (mode_ == kScaleMode) {
    if (p == 0) return;  // no scale of 0: the previous one stays
    const double scale = horizontal ? p / kScaleStep : -p / kScaleStep;
    (horizontal ? xScale : yScale) = scale;
    // With the lock on, the other axis takes the same scale. Its slider gets -p whichever one
    // moved, as the two run in opposite directions: horizontal 20 and vertical -20 both mean 2.0.
    if (aspectLock != 0) {
      (horizontal ? yScale : xScale) = scale;
      (horizontal ? vertical_ : horizontal_).SetPos(-p);
    }
    preview_.setScales(float(xScale), float(yScale));
  } else if (horizontal) {
    xOffset = p;
    preview_.setOffsets(float(xOffset), float(yOffset));
  } else {
    yOffset = -p;
    preview_.setOffsets(float(xOffset), float(yOffset));
  }
  preview_.Invalidate();
  (horizontal ? horizontalTip_ : verticalTip_).UpdateTipText(sliderTip(horizontal, p), &slider);
}

// Resets only the values of the current mode; offsets survive a reset of the scales and the other
// way round.
void CAdjustImageDlg::OnReset() {
  UpdateData(TRUE);
  if (mode_ == kOffsetMode) {
    horizontal_.SetPos(0);
    vertical_.SetPos(0);
    xOffset = yOffset = 0.0;
    preview_.setOffsets(0.0f, 0.0f);
  } else {
    // Neutral scale is 1.0, not 0, so the sliders go to 10 and -10.
    horizontal_.SetPos(static_cast<int>(kScaleStep));
    vertical_.SetPos(static_cast<int>(-kScaleStep));
    xScale = yScale = 1.0;
    preview_.setScales(1.0f, 1.0f);
  }
  preview_.Invalidate();
}

CString CAdjustImageDlg::sliderTip(bool horizontal, int p) const {
  const ResourceHandleSwitch resources(lightingResources());
  if (mode_ == kOffsetMode) return formatted(horizontal ? kStrXOffsetTip : kStrYOffsetTip, p, true);
  return horizontal ? formatted(kStrXScaleTip, p / kScaleStep, false)
                    : formatted(kStrYScaleTip, p / -kScaleStep, false);
}
