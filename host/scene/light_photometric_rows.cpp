// The photometric rows of the lights in the properties palette: lamp intensity, lamp colour and the
// web file, each changed through its dialog (the module's exports and the host's web file dialog).
#include <cstdio>

#include "host/scene/light_property_rows.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/db/open_object.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/scene/light.h"
#include "hostapi/scene/light_dialog_exports.h"
#include "hostapi/scene/lighting_util.h"
#include "hostapi/ui/color_object.h"
#include "hostapi/ui/host_dialog.h"

namespace Korb::Scene {
namespace {

constexpr const wchar_t* kPhotometric = L"Photometric properties";

// The cast is not checked at run time, so these rows may be offered only for objects that are
// NyDbLight.
const NyDbLight& lightOf(const NyDbObject& object) {
  return static_cast<const NyDbLight&>(object);
}

bool isWeb(const NyDbObject& object) {
  return lightOf(object).lightType() == NyDbLight::kWebLight;
}

// The cast takes the caller's word for the signature, so Function must match the export exactly.
// The dialogs test the result for null before they call it.
template <typename Function>
Function moduleExport(const wchar_t* name) {
  return reinterpret_cast<Function>(nyrxDynamicLinker()->getSymbolAddress(kLightDialogService, name));
}

// Writes the change into every light shown; false when none could be opened.
template <typename Change>
bool writeLights(const std::vector<NyDbObjectId>& ids, Change change) {
  bool any = false;
  for (const NyDbObjectId& id : ids) {
    NyDbObjectPointer<NyDbLight> light(id, NyDb::kForWrite);
    // A light that cannot be opened for write is skipped and the others are still changed; one
    // opened light is enough for true.
    if (light.openStatus() != Korb::eOk) continue;
    change(*light.object());
    any = true;
  }
  return any;
}

// Indexed by PhysicalIntensityMethod, so the order must follow the enum: 0 peak intensity, 1 flux,
// 2 illuminance.
const wchar_t* kMethodUnits[] = {L"cd", L"lm", L"lx"};

// Shows the effective value, the physical intensity times the intensity factor: 1500 cd at a
// factor of 0.5 reads "750.00 cd". The dialog edits the two numbers separately.
CComVariant intensityText(const NyDbObject& object) {
  const NyDbLight& light = lightOf(object);
  wchar_t text[64];
  std::swprintf(text, 64, L"%.2f %ls", light.physicalIntensity() * light.intensity(),
                kMethodUnits[light.physicalIntensityMethod()]);
  return CComVariant(text);
}

// Returns false when the dialog could not be run or no light could be written, and true when the
// user backed out, since nothing failed then. The first light supplies the starting values, and
// accepting writes all of them to each light in the selection, which evens out earlier
// differences.
bool intensityDialog(const std::vector<NyDbObjectId>& ids) {
  const auto popup = moduleExport<PopupLampIntensityDlgFunction>(L"PopupLampIntensityDlg");
  if (popup == nullptr || ids.empty()) return false;
  double scale = 1, intensity = 0, distance = 1;
  int method = 0;
  {
    // The enclosing block lets go of this light before the dialog runs and before writeLights()
    // opens it for write.
    NyDbObjectPointer<NyDbLight> light(ids.front(), NyDb::kForRead);
    if (light.openStatus() != Korb::eOk) return false;
    scale = light->intensity();
    method = light->physicalIntensityMethod();
    intensity = light->physicalIntensity();
    // The light stores metres while the dialog works in units of the factor: with a factor of 0.5,
    // 2 m is passed as 4, and an unchanged 4 comes back as 4 * 0.5 = 2 m.
    distance = light->illuminanceDistance() / LightingUtil::getUnitFactor(true);
  }
  if (popup(ids.front(), &scale, &method, &intensity, &distance) != 1) return true;
  const double metres = distance * LightingUtil::getUnitFactor(true);
  return writeLights(ids, [&](NyDbLight& light) {
    light.setIntensity(scale);
    light.setPhysicalIntensityMethod(method);
    light.setPhysicalIntensity(intensity);
    light.setIlluminanceDistance(metres);
  });
}

// The colour parts are cut to whole numbers, not rounded: the mercury preset, number 10, with
// (0.78, 0.92, 1.0) reads "Preset 10 (198,234,255)".
CComVariant colourText(const NyDbObject& object) {
  const NyDbLight& light = lightOf(object);
  wchar_t text[64];
  if (light.lampColorType() == NyDbLight::kKelvin) {
    std::swprintf(text, 64, L"%.0f K", light.lampColorTemp());
  } else {
    const NyGsColour c = light.lampColorRGB();
    std::swprintf(text, 64, L"Preset %d (%d,%d,%d)", int(light.lampColorPreset()), int(c.red * 255),
                  int(c.green * 255), int(c.blue * 255));
  }
  return CComVariant(text);
}

// Follows the same pattern as intensityDialog(). The filter colour travels in a COM colour object,
// which the dialog can change in place; creating it is part of the test for whether the dialog can
// run.
bool colourDialog(const std::vector<NyDbObjectId>& ids) {
  const auto popup = moduleExport<PopupLampColorDlgFunction>(L"PopupLampColorDlg");
  CComPtr<INyCmColorObject> filter;
  if (popup == nullptr || ids.empty() || FAILED(filter.CoCreateInstance(CLSID_NyCmColorObject))) return false;
  int mode = 0, preset = 0;
  double kelvin = 0;
  unsigned long custom = 0;
  {
    NyDbObjectPointer<NyDbLight> light(ids.front(), NyDb::kForRead);
    if (light.openStatus() != Korb::eOk) return false;
    mode = light->lampColorType();
    kelvin = light->lampColorTemp();
    preset = light->lampColorPreset();
    const NyCmEntityColor c = light->lampCustomColor(), f = light->filterColor();
    // Packs the colour with red in the lowest byte, then green, then blue: (255, 128, 0) becomes
    // 255 + 128 * 256 = 33023.
    custom = c.red() | (c.green() << 8) | (static_cast<unsigned long>(c.blue()) << 16);
    filter->SetRGB(f.red(), f.green(), f.blue());
  }
  // The custom colour is passed by value, so the dialog can show it but not hand back another, and
  // it is not among the values written below.
  if (popup(filter.get(), &mode, &kelvin, &preset, custom) != 1) return true;
  // White is the starting value, so a channel that its getter leaves unset does not darken the
  // lamp.
  long red = 255, green = 255, blue = 255;
  filter->get_Red(&red), filter->get_Green(&green), filter->get_Blue(&blue);
  return writeLights(ids, [&](NyDbLight& light) {
    light.setLampColorType(mode);
    light.setLampColorTemp(kelvin);
    light.setLampColorPreset(preset);
    light.setFilterColor(NyCmEntityColor(std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)));
  });
}

bool webFileDialog(const std::vector<NyDbObjectId>& ids) {
  if (ids.empty()) return false;
  NyApHostDialogIESFileNavParams params;
  {
    NyDbObjectPointer<NyDbLight> light(ids.front(), NyDb::kForRead);
    if (light.openStatus() != Korb::eOk) return false;
    params.fileName = light->webFile();
  }
  // The two results mean different things: a nonzero return from show() counts as a failure, while
  // a returnCode other than 1 means the dialog ran without a file being accepted, which leaves the
  // lights alone and still returns true.
  if (NyApHostDialogIESFileNav().show(&params) != 0) return false;
  if (params.returnCode != 1) return true;
  return writeLights(ids, [&](NyDbLight& light) { light.setWebFile(params.fileName.c_str()); });
}

}  // namespace

// The web file row differs from the other two in being tied to isWeb() and in having a setter, so
// its value can also be given directly as text without the dialog.
std::vector<ObjectPropertyRow> photometricLightRows() {
  using K = PropertyRowKind;
  return {
      {kPhotometric, L"Lamp intensity", K::Dialog, {}, nullptr, &intensityText, nullptr, &intensityDialog},
      {kPhotometric, L"Lamp color", K::Dialog, {}, nullptr, &colourText, nullptr, &colourDialog},
      {kPhotometric,
       L"Web file",
       K::Dialog,
       {},
       &isWeb,
       [](const NyDbObject& o) { return CComVariant(lightOf(o).webFile().c_str()); },
       [](NyDbObject& o, const VARIANT& v) {
         // The type tag is checked first because bstrVal holds a valid pointer only when the
         // variant carries a BSTR.
         if (v.vt != VT_BSTR || v.bstrVal == nullptr) return Korb::eInvalidInput;
         return static_cast<NyDbLight&>(o).setWebFile(v.bstrVal);
       },
       &webFileDialog},
  };
}

}  // namespace Korb::Scene
