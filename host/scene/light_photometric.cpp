// NyDbLight's photometric part: the lamp colour, the filter colour, the illuminance distance, their
// filing, and a web light's distribution read from its file for the renderer.
#include <cmath>
#include <filesystem>

#include "host/scene/scene_filing.h"
#include "host/scene/web_file_search.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/scene/lamp_color_util.h"
#include "hostapi/scene/light.h"
#include "hostapi/scene/lighting_util.h"
#include "hostapi/scene/photometric_web.h"

namespace {

// Has to equal the temperature a new light starts with, because writePhotometricFields() leaves
// out a temperature of this value.
constexpr double kDefaultKelvin = 3600.0;

// Uses the limits of LampColorUtil, both ends included, so the clamp in kelvinToRGB() does not
// alter a temperature accepted here.
bool isKelvin(double kelvin) {
  return std::isfinite(kelvin) && kelvin >= LampColorUtil::kMinKelvin && kelvin <= LampColorUtil::kMaxKelvin;
}

NyGsColour gsColour(const NyGiColorRGB& c) {
  return {c.red, c.green, c.blue};
}

// The renderer's view of a web file.
class WebDistribution : public NyGsWebDistribution {
 public:
  // Takes the web by value and moves it in, so the distribution owns its data and can outlive the
  // call that read the file.
  explicit WebDistribution(PhotoWebIES web) : web_(std::move(web)) {}
  double candela(double vertical, double horizontal) const override {
    return web_.candela(vertical, horizontal);
  }
  double peakCandela() const override { return web_.peakCandela(); }

 private:
  PhotoWebIES web_;
};

// The light's intensity in candela towards its brightest direction.
double peakCandelaOf(const NyDbLight& light) {
  return LightingUtil::ConvertIntensity(&light, light.physicalIntensityMethod(), NyDbLight::kPeakIntensity,
                                        light.physicalIntensity(), light.illuminanceDistance());
}

}  // namespace

// Chooses which of the stored lamp colours is in force. Temperature and preset are both kept, so
// switching the type back brings the earlier choice back.
Korb::ErrorStatus NyDbLight::setLampColorType(int type) {
  if (type != kKelvin && type != kPreset) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  lampColorType_ = static_cast<LampColorType>(type);
  return Korb::eOk;
}

// kCustom is accepted although it has no entry in the preset table; lampColorRGB() takes the
// custom colour for it instead.
Korb::ErrorStatus NyDbLight::setLampColorPreset(int preset) {
  if (preset < kD65White || preset > kCustom) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  lampColorPreset_ = static_cast<LampColorPreset>(preset);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLight::setLampColorTemp(double kelvin) {
  if (!isKelvin(kelvin)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  lampColorTemp_ = kelvin;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLight::setLampCustomColor(const NyCmEntityColor& colour) {
  if (!colour.isByColor()) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  lampCustomColor_ = colour;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLight::setFilterColor(const NyCmEntityColor& colour) {
  if (!colour.isByColor()) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  filterColor_ = colour;
  return Korb::eOk;
}

// The distance is in metres whatever the drawing's unit, so callers convert first. Zero is refused
// because an illuminance measured at no distance says nothing about the intensity.
Korb::ErrorStatus NyDbLight::setIlluminanceDistance(double metres) {
  if (!std::isfinite(metres) || metres <= 0) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  illuminanceDistance_ = metres;
  return Korb::eOk;
}

// The custom colour counts only while the type is preset and the preset is kCustom. That case is
// taken before the table lookup, since kCustom is 14 and the table ends at 13; presetToRGB() would
// answer with plain white. As an example of the temperature branch, 3600 K gives about (1, 0.77,
// 0.57).
NyGsColour NyDbLight::lampColorRGB() const {
  NyGiColorRGB colour{1, 1, 1};
  if (lampColorType_ == kKelvin) {
    LampColorUtil::kelvinToRGB(lampColorTemp_, colour);
  } else if (lampColorPreset_ == kCustom) {
    return Korb::Scene::gsColourOf(lampCustomColor_);
  } else {
    LampColorUtil::presetToRGB(lampColorPreset_, colour);
  }
  return gsColour(colour);
}

NyGsColour NyDbLight::resultingColor() const {
  const NyGsColour lamp = lampColorRGB();
  const NyGsColour filter = Korb::Scene::gsColourOf(filterColor_);
  return {lamp.red * filter.red, lamp.green * filter.green, lamp.blue * filter.blue};
}

// Problems with the web file are reported as text in webProblem, with web left unset. The colour,
// the candela value and the unit scale are filled in before the file is touched, so they are there
// even when the file cannot be used.
void NyDbLight::describeWeb(NyGsLightDescription& description) const {
  description.photometric = true;
  description.colour = resultingColor();
  description.candela = peakCandelaOf(*this);
  const NyDbDatabase* db = database();
  // A light that is not in a database has no drawing unit to ask for, so it is treated as if
  // insunits were 1.
  description.metresPerUnit = LightingUtil::metresPerUnit(db != nullptr ? db->insunits() : 1);
  if (webFile_.empty()) {
    description.webProblem = L"the web light \"" + name_ + L"\" has no web file";
    return;
  }
  std::filesystem::path path;
  if (!Korb::Scene::findWebFile(webFile_, path)) {
    description.webProblem = webFile_ + L": no such file";
    return;
  }
  IES record;
  PhotoWebIES web;
  if (IESFiler::iesRead(&record, path.wstring().c_str()) != Korb::eOk) {
    description.webProblem = record.error;
    return;
  }
  // Written as a negated comparison so that a NaN peak is turned away along with zero and negative
  // ones. It runs before web is moved from below.
  if (!web.iesConvert(&record, true, webFile_.c_str(), name_.c_str()) || !(web.peakCandela() > 0)) {
    description.webProblem = webFile_ + L": the web gives no light";
    return;
  }
  description.web = std::make_shared<WebDistribution>(std::move(web));
}

void NyDbLight::writePhotometricFields(NyDbDwgFiler* filer) const {
  // Written only where they differ from a new light's, so drawings that never set them keep their shape.
  if (lampColorType_ != kPreset) filer->writeInt("lampColorType", lampColorType_);
  // The defaults compared with here must match a new light's initial members: a key left out is
  // not restored from this code but from what the reading light already holds.
  if (lampColorPreset_ != kD65White) filer->writeInt("lampColorPreset", lampColorPreset_);
  if (lampColorTemp_ != kDefaultKelvin) filer->writeDouble("lampColorTemp", lampColorTemp_);
  if (lampCustomColor_ != NyCmEntityColor{255, 255, 255})
    Korb::Scene::writeColour(*filer, "lampCustomColor", lampCustomColor_);
  if (filterColor_ != NyCmEntityColor{255, 255, 255})
    Korb::Scene::writeColour(*filer, "filterColor", filterColor_);
  if (illuminanceDistance_ != 1.0) filer->writeDouble("illuminanceDistance", illuminanceDistance_);
}

// Called from dwgInFields() once the other fields have passed. The members are assigned after the
// last check, so a failure leaves the photometric part unchanged.
Korb::ErrorStatus NyDbLight::readPhotometricFields(NyDbDwgFiler* filer) {
  std::int32_t type = lampColorType_, preset = lampColorPreset_;
  double kelvin = lampColorTemp_, distance = illuminanceDistance_;
  NyCmEntityColor custom = lampCustomColor_, filter = filterColor_;
  for (const Korb::ErrorStatus es :
       {filer->readInt("lampColorType", type), filer->readInt("lampColorPreset", preset),
        filer->readDouble("lampColorTemp", kelvin), filer->readDouble("illuminanceDistance", distance),
        Korb::Scene::readColour(*filer, "lampCustomColor", custom),
        Korb::Scene::readColour(*filer, "filterColor", filter)}) {
    if (es != Korb::eOk) return es;
  }
  if (type != kKelvin && type != kPreset)
    return filer->fail("lampColorType", L"0 (Kelvin) or 1 (preset) was expected");
  // The upper end is kCustom, 14, one past the last index of the table of 14 preset lamps.
  if (preset < kD65White || preset > kCustom) return filer->fail("lampColorPreset", L"0 to 14 was expected");
  if (!isKelvin(kelvin)) return filer->fail("lampColorTemp", L"1000 to 20000 kelvin was expected");
  if (!std::isfinite(distance) || distance <= 0)
    return filer->fail("illuminanceDistance", L"a distance above 0 was expected");
  lampColorType_ = static_cast<LampColorType>(type);
  lampColorPreset_ = static_cast<LampColorPreset>(preset);
  lampColorTemp_ = kelvin;
  lampCustomColor_ = custom;
  filterColor_ = filter;
  illuminanceDistance_ = distance;
  return Korb::eOk;
}
