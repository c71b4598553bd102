/*
 * Runs the modal dialog that edits a light's lamp intensity as one of three quantities and hands
 * the numbers back to the caller. PopupLampIntensityDlg fills the dialog's members, puts a
 * temporary copy in place of a web light, and turns the distance from drawing units into metres
 * and back. Handlers that read the controls call UpdateData, then RestoreUnchangedIntensity, and
 * refresh the window through UpdateDisplay. That order matters: the edits show rounded text, and
 * UpdateDisplay renews the baseline by which the next read tells typed text from untouched text.
 */
#include "lighting/light_lamp_intensity_dlg.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

#include "core/host_helpers.h"
#include "core/resource_handle_switch.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/units_format.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/scene/light.h"
#include "hostapi/scene/lighting_util.h"
#include "lighting/lighting_resources.h"
#include "lighting/temp_light.h"

namespace {

constexpr UINT kIntensityRadio = 2068;
constexpr UINT kFluxRadio = 2066;
constexpr UINT kIlluminanceRadio = 2067;
constexpr UINT kIntensityEdit = 2036;
constexpr UINT kDistanceEdit = 2035;
constexpr UINT kScaleEdit = 2037;
constexpr UINT kIntensitySpin = 2072;
constexpr UINT kDistanceSpin = 2071;
constexpr UINT kScaleSpin = 2073;
constexpr UINT kResultText = 2200;
constexpr UINT kDistanceLabel = 2197;
constexpr UINT kHelp = 2016;
constexpr double kMaxIntensity = 1e14;
constexpr double kMaxScale = 1000000.0;
constexpr double kMaxDistance = 10000000.0;
constexpr double kNearZero = 1e-6;

CString formatted(const wchar_t* format, double value) {
  wchar_t text[64];
  std::swprintf(text, 64, format, value);
  return text;
}

// Does not return: Fail throws, which ends the running DoDataExchange and makes UpdateData answer
// FALSE, so the handlers stop there.
void rangeMessage(CDataExchange* dx, double low, double high) {
  wchar_t text[128];
  std::swprintf(text, 128, L"Please enter a number between %g and %g.", low, high);
  AfxMessageBox(text);
  dx->Fail();
}

// Takes just the direction of the delta, so an accelerated spin that reports 5 still moves the
// value by one step.
int stepOf(NMHDR* header) {
  return reinterpret_cast<NMUPDOWN*>(header)->iDelta > 0 ? 1 : -1;
}

}  // namespace

// The bound double must hold its new value before this call, because value and text are remembered
// as a pair. With 1234.56789 bound and "1234.568" shown, remembered() gives 1234.56789.
void CNyIntensityDlgEdit::SetText(const CString& text) {
  kept_ = text;
  kept_.Trim();
  remembered_ = bound_ != nullptr ? *bound_ : 0;
  SetWindowText(text.GetString());
}

bool CNyIntensityDlgEdit::IsTextChanged() const {
  CString text;
  GetWindowText(text);
  text.Trim();
  return text != kept_;
}

// Formats displayed_ by the LUNITS and LUPREC settings. With keep, the text becomes the baseline
// for IsTextChanged; without it the old baseline stays. On false the edit is left as it was.
bool CNyUnitConvertDblEdit::ShowValue(bool keep) {
  const NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return false;
  std::wstring text;
  if (nydbRToS(displayed_, getIntSysVar(L"LUNITS"), getIntSysVar(L"LUPREC"), text) != Korb::eOk ||
      text.size() > 128) {
    return false;
  }
  if (keep) {
    SetText(text.c_str());
  } else {
    SetWindowText(text.c_str());
  }
  return true;
}

// Untouched text is not parsed at all: displayed_ keeps its hidden digits, and a display in feet
// and inches passes although wcstod could not read it.
bool CNyUnitConvertDblEdit::ParseText() {
  if (!IsTextChanged()) return true;
  CString text;
  GetWindowText(text);
  text.Trim();
  wchar_t* end = nullptr;
  const double value = std::wcstod(text.GetString(), &end);
  // The whole text has to be one finite number, so an empty edit, "12abc" and "inf" are refused.
  const bool read = !text.IsEmpty() && end != nullptr && *end == 0 && std::isfinite(value);
  if (read && !(dialog_->method_ == 2 && std::abs(value) <= kNearZero)) {
    displayed_ = value;
    return true;
  }
  ShowValue(false);  // the previous value again
  return false;
}

BEGIN_MESSAGE_MAP(CLightLampIntensityEditDlg, CNyUiDialog)
ON_BN_CLICKED(kIntensityRadio, &CLightLampIntensityEditDlg::OnIntensityMethod)
ON_BN_CLICKED(kFluxRadio, &CLightLampIntensityEditDlg::OnFluxMethod)
ON_BN_CLICKED(kIlluminanceRadio, &CLightLampIntensityEditDlg::OnIlluminanceMethod)
ON_NOTIFY(UDN_DELTAPOS, kIntensitySpin, &CLightLampIntensityEditDlg::OnIntensitySpin)
ON_NOTIFY(UDN_DELTAPOS, kDistanceSpin, &CLightLampIntensityEditDlg::OnDistanceSpin)
ON_NOTIFY(UDN_DELTAPOS, kScaleSpin, &CLightLampIntensityEditDlg::OnScaleSpin)
ON_EN_KILLFOCUS(kIntensityEdit, &CLightLampIntensityEditDlg::OnEditLeft)
ON_EN_KILLFOCUS(kDistanceEdit, &CLightLampIntensityEditDlg::OnEditLeft)
ON_EN_KILLFOCUS(kScaleEdit, &CLightLampIntensityEditDlg::OnEditLeft)
ON_BN_CLICKED(kHelp, &CLightLampIntensityEditDlg::OnHelpButton)
END_MESSAGE_MAP()

CLightLampIntensityEditDlg::CLightLampIntensityEditDlg()
    : CNyUiDialog(kTemplate), intensityEdit_(&intensity_), distanceEdit_(&distance_, this) {}

// Only the illuminance unit depends on LIGHTINGUNITS. The resources are switched here because a
// static call need not come from inside the modal loop. An unknown method gives an empty name.
std::wstring CLightLampIntensityEditDlg::GetIntensityUnitName(int method) {
  const ResourceHandleSwitch resources(lightingResources());
  switch (method) {
    case 0:
      return lightingString(2513);
    case 1:
      return lightingString(2515);
    case 2:
      return lightingString(getIntSysVar(L"LIGHTINGUNITS") == 1 ? 2514 : 2516);
  }
  return {};
}

BOOL CLightLampIntensityEditDlg::OnInitDialog() {
  SetDialogName(L"LampIntensityDialog");
  CNyUiDialog::OnInitDialog();
  SetContextHelpPrefix(L"LGHT");
  intensityEdit_.SubclassDlgItem(kIntensityEdit, this);
  distanceEdit_.SubclassDlgItem(kDistanceEdit, this);
  scaleEdit_.SubclassDlgItem(kScaleEdit, this);
  const std::pair<CSpinButtonCtrl*, std::pair<UINT, double>> spins[] = {
      {&intensitySpin_, {kIntensitySpin, intensity_}},
      {&distanceSpin_, {kDistanceSpin, distance_}},
      {&scaleSpin_, {kScaleSpin, scale_}}};
  const UINT buddies[] = {kIntensityEdit, kDistanceEdit, kScaleEdit};
  for (size_t i = 0; i < 3; ++i) {
    spins[i].first->SubclassDlgItem(spins[i].second.first, this);
    spins[i].first->SetBuddy(GetDlgItem(buddies[i]));
    spins[i].first->SetRange32(-32767, 32767);
    spins[i].first->SetPos(int(spins[i].second.second + 0.5));
  }
  distanceEdit_.EnableWindow(FALSE);
  {
    // For a distant light the user cannot switch to flux or illuminance. The scope closes the
    // light again before the controls are filled.
    NyDbObjectPointer<NyDbLight> light(light_, NyDb::kForRead);
    if (light.openStatus() == Korb::eOk && light->lightType() == NyDbLight::kDistantLight) {
      GetDlgItem(kFluxRadio)->EnableWindow(FALSE);
      GetDlgItem(kIlluminanceRadio)->EnableWindow(FALSE);
    }
  }
  UpdateData(FALSE);
  UpdateDisplay();
  return TRUE;
}

void CLightLampIntensityEditDlg::DoDataExchange(CDataExchange* dx) {
  CNyUiDialog::DoDataExchange(dx);
  // The radio is read first, so ParseText below already judges the distance by the newly chosen
  // method.
  DDX_Radio(dx, kIntensityRadio, method_);
  DDX_Text(dx, kIntensityEdit, intensity_);
  // Written as a negated range so that a NaN is refused as well.
  if (dx->m_bSaveAndValidate && !(intensity_ >= 0 && intensity_ <= kMaxIntensity))
    rangeMessage(dx, 0, kMaxIntensity);
  DDX_Text(dx, kScaleEdit, scale_);
  if (dx->m_bSaveAndValidate && !(scale_ >= 0 && scale_ <= kMaxScale)) rangeMessage(dx, 0, kMaxScale);
  if (!dx->m_bSaveAndValidate) {
    distanceEdit_.ShowValue(false);
    return;
  }
  // An unreadable distance does not fail the exchange: ParseText has shown the previous value
  // again, distance_ stays, and UpdateData still succeeds.
  if (!distanceEdit_.ParseText()) return;
  const double v = distanceEdit_.displayed_;
  // The limit is kept in metres but compared in drawing units. If getUnitFactor(false) is 1000 and
  // getUnitFactor(true) 0.001, the maximum is 1e10 and a typed 2500 is stored as 2.5.
  const double maximum = LightingUtil::getUnitFactor(false) * kMaxDistance;
  if (v >= 0 && std::abs(v) >= kNearZero && v <= maximum) {
    distance_ = LightingUtil::getUnitFactor(true) * v;
    return;
  }
  wchar_t text[256];
  std::swprintf(text, 256, lightingString(2558).c_str(), maximum);
  AfxMessageBox(text);
  distanceEdit_.displayed_ = LightingUtil::getUnitFactor(false) * distance_;
  distanceEdit_.ShowValue(true);
}

// DDX_Text has just read the rounded text into intensity_, say 1234.568 for 1234.56789; an
// untouched edit gets the full value back. Call it after UpdateData(TRUE) and before
// UpdateDisplay, which replaces the remembered value.
void CLightLampIntensityEditDlg::RestoreUnchangedIntensity() {
  if (!intensityEdit_.IsTextChanged()) intensity_ = intensityEdit_.remembered();
}

void CLightLampIntensityEditDlg::ChangeMethod(int from, int to) {
  if (!UpdateData(TRUE)) return;
  RestoreUnchangedIntensity();
  NyDbObjectPointer<NyDbLight> light(light_, NyDb::kForRead);
  if (light.openStatus() != Korb::eOk) return;
  // The conversion gets a web light opened for write; light_ then names the temporary copy, not
  // the light in the drawing.
  if (light->lightType() == NyDbLight::kWebLight && light->upgradeOpen() != Korb::eOk) return;
  intensity_ = LightingUtil::ConvertIntensity(light.object(), from, to, intensity_, distance_);
  UpdateDisplay();
}

void CLightLampIntensityEditDlg::enableDistance() {
  const BOOL illuminance = method_ == 2;
  GetDlgItem(kDistanceLabel)->EnableWindow(illuminance);
  distanceEdit_.EnableWindow(illuminance);
  distanceSpin_.EnableWindow(illuminance);
  distanceSpin_.Invalidate();
}

// Call this once the members are final, since it also renews the edits' baselines. The result line
// includes the scale: 1500 at scale 0.8 reads 1200.00 and the unit.
void CLightLampIntensityEditDlg::UpdateDisplay() {
  wchar_t text[128];
  std::swprintf(text, 128, L"%.2f %ls", intensity_ * scale_, GetIntensityUnitName(method_).c_str());
  SetDlgItemText(kResultText, text);
  CString label;
  label.Format(lightingString(2677).c_str(), GetIntensityUnitName(2).c_str());
  SetDlgItemText(kIlluminanceRadio, label.GetString());
  if (scaleEdit_.m_hWnd != nullptr) scaleEdit_.SetWindowText(formatted(L"%.2f", scale_).GetString());
  intensityEdit_.SetText(formatted(L"%.3f", intensity_));
  distanceEdit_.displayed_ = LightingUtil::getUnitFactor(false) * distance_;
  distanceEdit_.ShowValue(true);
  enableDistance();
}

void CLightLampIntensityEditDlg::chooseMethod(int method) {
  // Taken before ChangeMethod, whose UpdateData overwrites method_ with the radio just clicked;
  // afterwards the old method would be lost.
  const int from = method_;
  ChangeMethod(from, method);
  method_ = method;
  enableDistance();
}

void CLightLampIntensityEditDlg::OnIntensityMethod() {
  chooseMethod(0);
}
void CLightLampIntensityEditDlg::OnFluxMethod() {
  chooseMethod(1);
}
void CLightLampIntensityEditDlg::OnIlluminanceMethod() {
  chooseMethod(2);
}

void CLightLampIntensityEditDlg::OnIntensitySpin(NMHDR* header, LRESULT* result) {
  intensity_ += stepOf(header);
  UpdateDisplay();
  *result = 0;
}

void CLightLampIntensityEditDlg::OnScaleSpin(NMHDR* header, LRESULT* result) {
  scale_ += 0.1 * stepOf(header);
  UpdateDisplay();
  *result = 0;
}

// The distance stops at its smallest positive value: a step that would make it 0 or less is not taken.
void CLightLampIntensityEditDlg::OnDistanceSpin(NMHDR* header, LRESULT* result) {
  // The step is 0.1 metre whatever the drawing's unit. From 0.15 one step down gives 0.05; the
  // next would give -0.05 and is dropped.
  const double next = distance_ + 0.1 * stepOf(header);
  if (next > 1e-5) distance_ = next;
  UpdateDisplay();
  *result = 0;
}

void CLightLampIntensityEditDlg::OnEditLeft() {
  if (!UpdateData(TRUE)) return;
  RestoreUnchangedIntensity();
  UpdateDisplay();
}

void CLightLampIntensityEditDlg::OnHelpButton() {
  OnDialogHelp();
}

void CLightLampIntensityEditDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Has to run before the edit is rewritten below, because the six-decimal text would count as
  // changed.
  RestoreUnchangedIntensity();
  // The base reads the edit once more, and "%f" keeps six decimals only: the value read before it is
  // the one the dialog answers.
  const double full = intensity_;
  SetDlgItemText(kIntensityEdit, formatted(L"%f", intensity_).GetString());
  CNyUiDialog::OnOK();
  intensity_ = full;
}

namespace {

// A web light is edited on a fresh temporary copy; whatever the answer, the copy goes and the
// temporary light cached before comes back.
class WebLightCopy {
 public:
  // With the cache emptied, the light cached before is not taken for the copy; its id waits in
  // kept_ for the destructor.
  WebLightCopy() : kept_(cachedTempLight()) { setCachedTempLight({}); }
  ~WebLightCopy() {
    if (!copy_.isNull()) {
      NyDbObjectPointer<NyDbLight> copy(copy_, NyDb::kForWrite);
      if (copy.openStatus() == Korb::eOk) copy->erase();
    }
    setCachedTempLight(kept_);
  }
  WebLightCopy(const WebLightCopy&) = delete;
  WebLightCopy& operator=(const WebLightCopy&) = delete;

  // The copy of the light, its type point light when the light has no web file.
  bool make(const NyDbLight& light) {
    if (!getTempLight(copy_)) return false;
    NyDbObjectPointer<NyDbLight> copy(copy_, NyDb::kForWrite);
    if (copy.openStatus() != Korb::eOk || copy->copyFrom(&light) != Korb::eOk) return false;
    // Remembered for writeBack: the copy is a point light while it is edited, yet the original has
    // to stay a web light.
    madePoint_ = light.webFile().empty();
    if (madePoint_) copy->setLightType(NyDbLight::kPointLight);
    return true;
  }
  // The light becomes a copy of the copy, a web light again.
  bool writeBack(const NyDbObjectId& lightId) {
    NyDbObjectPointer<NyDbLight> light(lightId, NyDb::kForWrite);
    NyDbObjectPointer<NyDbLight> copy(copy_, NyDb::kForWrite);
    if (light.openStatus() != Korb::eOk || copy.openStatus() != Korb::eOk) return false;
    // The type goes back onto the copy first, so that copyFrom does not turn the original into a
    // point light.
    if (madePoint_ && copy->setLightType(NyDbLight::kWebLight) != Korb::eOk) return false;
    return light->copyFrom(copy.object()) == Korb::eOk;
  }
  const NyDbObjectId& id() const { return copy_; }

 private:
  NyDbObjectId kept_;
  NyDbObjectId copy_;
  bool madePoint_ = false;
};

}  // namespace

// The four numbers are written only on answer 1; with 2 the caller's values stay as passed in.
// They are not stored in the light here.
int PopupLampIntensityDlg(NyDbObjectId lightId, double* scale, int* method, double* intensity,
                          double* distance) {
  if (scale == nullptr || method == nullptr || intensity == nullptr || distance == nullptr) return 2;
  // Declared before the dialog and so destroyed after it; its destructor clears the copy away on
  // success, cancel and failure alike.
  std::unique_ptr<WebLightCopy> webCopy;
  CLightLampIntensityEditDlg dialog;
  {
    NyDbObjectPointer<NyDbLight> light(lightId, NyDb::kForRead);
    if (light.openStatus() != Korb::eOk) return 2;
    dialog.light_ = lightId;
    if (light->lightType() == NyDbLight::kWebLight) {
      webCopy = std::make_unique<WebLightCopy>();
      if (!webCopy->make(*light.object())) return 2;
      dialog.light_ = webCopy->id();
    }
  }
  dialog.scale_ = *scale;
  dialog.method_ = *method;
  dialog.intensity_ = *intensity;
  dialog.distance_ = *distance * LightingUtil::getUnitFactor(true);
  INT_PTR answer = IDCANCEL;
  {
    const ResourceHandleSwitch resources(lightingResources());
    answer = dialog.DoModal();
  }
  if (answer != IDOK) return 2;
  // A failed write-back counts as a cancel, and it is checked before an output is touched.
  if (webCopy && !webCopy->writeBack(lightId)) return 2;
  *scale = dialog.scale_;
  *method = dialog.method_;
  *intensity = dialog.intensity_;
  *distance = dialog.distance_ / LightingUtil::getUnitFactor(true);
  return 1;
}
