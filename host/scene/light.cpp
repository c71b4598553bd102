/*
 * Implements a light entity: checked setters, the filing of its state, and the snapshot a renderer
 * draws from. A setter that takes a restricted value checks it first, then asks for write access,
 * and only then stores it, so a refused call leaves the light as it was. Reading gathers the
 * values into locals and applies the same kinds of check before it stores them. lightDescription()
 * turns the stored state into renderer terms, with a web light's photometric data added by
 * describeWeb(). The on/off state of shadows is kept apart from the other shadow parameters and
 * joined with them on request.
 */
#include "hostapi/scene/light.h"

#include <cmath>
#include <numbers>

#include "host/scene/scene_filing.h"
#include "host/testkit/event_log.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/scene/light_service.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbLight, NyDbEntity)

namespace {

// Takes a plain int so that a value can be tested before it is cast to LightType; a new light type
// has to be added here, in typeName() and in the name list of dwgInFields().
bool isLightType(int type) {
  return type == NyDbLight::kPointLight || type == NyDbLight::kSpotLight ||
         type == NyDbLight::kDistantLight || type == NyDbLight::kWebLight;
}

bool isCone(double hotspot, double falloff) {
  return std::isfinite(hotspot) && std::isfinite(falloff) && hotspot > 0 && hotspot <= falloff &&
         falloff < std::numbers::pi;
}

// These strings are the filed form of the type, and dwgInFields() compares against the same four.
// Changing one here without the other makes written lights unreadable. A point light takes the
// default branch.
const char* typeName(NyDbLight::LightType type) {
  switch (type) {
    case NyDbLight::kSpotLight:
      return "spot";
    case NyDbLight::kDistantLight:
      return "distant";
    case NyDbLight::kWebLight:
      return "web";
    default:
      return "point";
  }
}

}  // namespace

namespace {
// dwgOutFields() leaves the physical intensity out when it equals this value, and a new light
// reading such a record keeps its own initial value. The two must therefore stay equal, or an
// unwritten intensity would come back changed.
constexpr double kDefaultPhysicalIntensity = 1500.0;
}  // namespace

NyDbLight::NyDbLight() = default;
NyDbLight::~NyDbLight() = default;

// The argument is checked before write access, so a bad type gives eInvalidInput even on a light
// that is not open for write. Only the type changes: target, direction, cone and web file keep
// their values for a later switch back.
Korb::ErrorStatus NyDbLight::setLightType(int type) {
  if (!isLightType(type)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  lightType_ = static_cast<LightType>(type);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLight::setOn(bool on) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  on_ = on;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLight::setPosition(const NyGePoint3d& position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
    return Korb::eInvalidInput;
  }
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  position_ = position;
  return Korb::eOk;
}

// The target is tested against the position held at this moment, so the order of calls matters. To
// move a light from (0,0,0) to (5,0,0) and aim it at (0,0,0), set the position first; until then
// that target coincides with the position and is refused.
Korb::ErrorStatus NyDbLight::setTargetLocation(const NyGePoint3d& target) {
  if (!Korb::Scene::isDirection(target - position_)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  target_ = target;
  return Korb::eOk;
}

// Kept independently of the target. lightDescription() uses this vector for lights other than
// spots, while a spot's direction comes from its target and position.
Korb::ErrorStatus NyDbLight::setLightDirection(const NyGeVector3d& direction) {
  if (!Korb::Scene::isDirection(direction)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  direction_ = direction;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLight::setLightColor(const NyCmEntityColor& colour) {
  if (!colour.isByColor()) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  colour_ = colour;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLight::setIntensity(double intensity) {
  if (!Korb::Scene::isNonNegative(intensity)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  intensity_ = intensity;
  return Korb::eOk;
}

// Both angles are set in one call because each is valid only in relation to the other. Going from
// (0.5, 0.8) to (1.0, 1.2) one at a time, hotspot first, would pass through 1.0 and 0.8, which
// isCone() refuses.
Korb::ErrorStatus NyDbLight::setHotspotAndFalloff(double hotspot, double falloff) {
  if (!isCone(hotspot, falloff)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  hotspot_ = hotspot;
  falloff_ = falloff;
  return Korb::eOk;
}

// The name is only stored here; the file is looked up and read when a description is built, so a
// missing file does not fail this call. An empty name is accepted and means that no web file is
// set, but null is refused because a string cannot be assigned from it.
Korb::ErrorStatus NyDbLight::setWebFile(const wchar_t* fileName) {
  if (fileName == nullptr) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  webFile_ = fileName;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLight::setCastShadows(bool cast) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  shadows_ = cast;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLight::setName(const wchar_t* name) {
  if (name == nullptr) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  name_ = name;
  return Korb::eOk;
}

// The number has no unit of its own: the intensity method decides whether it counts as peak
// intensity, flux or illuminance.
Korb::ErrorStatus NyDbLight::setPhysicalIntensity(double intensity) {
  if (!Korb::Scene::isNonNegative(intensity)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  physicalIntensity_ = intensity;
  return Korb::eOk;
}

// The stored physical intensity is not converted when the method changes, so 1500 cd becomes 1500
// lm. A caller that wants the same light output has to convert the number and set it as well.
Korb::ErrorStatus NyDbLight::setPhysicalIntensityMethod(int method) {
  if (method < kPeakIntensity || method > kIlluminance) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  intensityMethod_ = static_cast<PhysicalIntensityMethod>(method);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLight::setGlyphDisplay(int display) {
  if (display < kGlyphDisplayAuto || display > kGlyphDisplayOff) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  glyphDisplay_ = static_cast<GlyphDisplay>(display);
  return Korb::eOk;
}

// Shadow map and attenuation.
namespace {

// Shared by the setter and the reader, so both accept the same values. The map size may be 0 to
// 4096 inclusive, and the softness has a lower bound only.
bool isShadowParameters(const NyGiShadowParameters& p) {
  return p.shadowMapSize() >= 0 && p.shadowMapSize() <= 4096 && p.shadowMapSoftness() >= 0 &&
         (p.shadowType() == NyGiShadowParameters::kShadowsRayTraced ||
          p.shadowType() == NyGiShadowParameters::kShadowMaps);
}

// The limits are checked even when useLimits() is false, so stored limits are in order if they are
// switched on later. The end needs no sign test of its own, since it may not lie below a start
// that is at least 0; equal limits pass.
bool isAttenuation(const NyGiLightAttenuation& a) {
  return a.attenuationType() >= NyGiLightAttenuation::kNone &&
         a.attenuationType() <= NyGiLightAttenuation::kInverseSquare && std::isfinite(a.startLimit()) &&
         std::isfinite(a.endLimit()) && a.startLimit() >= 0 && a.startLimit() <= a.endLimit();
}

// Written only where they differ from a new light's, so drawings that never set them keep their shape.
void writeShadowAndAttenuation(NyDbDwgFiler& filer, const NyGiShadowParameters& shadow,
                               const NyGiLightAttenuation& attenuation) {
  // Comparing with a default-built object makes the class itself the source of the defaults, with
  // no second copy to keep in step. The shadowsOn flag is not written here because dwgOutFields()
  // files it as castShadows.
  const NyGiShadowParameters plainShadow;
  if (shadow.shadowMapSize() != plainShadow.shadowMapSize())
    filer.writeInt("shadowMapSize", shadow.shadowMapSize());
  if (shadow.shadowMapSoftness() != plainShadow.shadowMapSoftness())
    filer.writeInt("shadowMapSoftness", shadow.shadowMapSoftness());
  if (shadow.shadowType() != plainShadow.shadowType()) filer.writeInt("shadowType", shadow.shadowType());
  // Attenuation is filed as a whole: if one of its parts differs from the default, all four keys
  // are written, including those that still hold their default.
  if (attenuation == NyGiLightAttenuation()) return;
  filer.writeInt("attenuation", attenuation.attenuationType());
  filer.writeBool("attenuationLimits", attenuation.useLimits());
  filer.writeDouble("attenuationStart", attenuation.startLimit());
  filer.writeDouble("attenuationEnd", attenuation.endLimit());
}

// The reference arguments supply the starting values and receive the result only after both groups
// have passed their checks. On failure the caller's objects are unchanged.
Korb::ErrorStatus readShadowAndAttenuation(NyDbDwgFiler& filer, NyGiShadowParameters& shadow,
                                           NyGiLightAttenuation& attenuation) {
  std::int32_t mapSize = shadow.shadowMapSize(), softness = shadow.shadowMapSoftness(),
               type = shadow.shadowType();
  std::int32_t attenuationType = attenuation.attenuationType();
  bool limits = attenuation.useLimits();
  double start = attenuation.startLimit(), end = attenuation.endLimit();
  // The braced list is evaluated completely, from left to right, before the loop tests the first
  // status. A failed read therefore does not stop the ones after it, and the earliest error in the
  // list is the one returned.
  for (const Korb::ErrorStatus es :
       {filer.readInt("shadowMapSize", mapSize), filer.readInt("shadowMapSoftness", softness),
        filer.readInt("shadowType", type), filer.readInt("attenuation", attenuationType),
        filer.readBool("attenuationLimits", limits), filer.readDouble("attenuationStart", start),
        filer.readDouble("attenuationEnd", end)}) {
    if (es != Korb::eOk) return es;
  }
  // Starts as a copy so that the shadowsOn flag, which has no key in this group, keeps the
  // caller's value.
  NyGiShadowParameters readShadow = shadow;
  readShadow.setShadowMapSize(mapSize);
  readShadow.setShadowMapSoftness(softness);
  readShadow.setShadowType(static_cast<NyGiShadowParameters::ShadowType>(type));
  // One check covers the three values, so the failure is reported under shadowMapSize even when
  // the softness or the type is the one out of range; the message names all three ranges.
  if (!isShadowParameters(readShadow)) {
    return filer.fail(
        "shadowMapSize",
        L"a map size of 0 to 4096, a softness of 0 or more and shadow type 0 or 1 were expected");
  }
  NyGiLightAttenuation readAttenuation;
  readAttenuation.setAttenuationType(static_cast<NyGiLightAttenuation::AttenuationType>(attenuationType));
  readAttenuation.setUseLimits(limits);
  readAttenuation.setLimits(start, end);
  if (!isAttenuation(readAttenuation)) {
    return filer.fail("attenuation", L"attenuation 0, 1 or 2 and limits 0 <= start <= end were expected");
  }
  shadow = readShadow;
  attenuation = readAttenuation;
  return Korb::eOk;
}

}  // namespace

// The on/off flag inside shadowParameters_ may be out of date, because setCastShadows() changes
// shadows_ alone. shadows_ decides, and its value is put into the copy handed out.
NyGiShadowParameters NyDbLight::shadowParameters() const {
  NyGiShadowParameters parameters = shadowParameters_;
  parameters.setShadowsOn(shadows_);
  return parameters;
}

// Splits the flag off into shadows_, the member that setCastShadows(), the filing and
// lightDescription() use. Leaving that line out would make shadowParameters() return the old flag.
Korb::ErrorStatus NyDbLight::setShadowParameters(const NyGiShadowParameters& parameters) {
  if (!isShadowParameters(parameters)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  shadowParameters_ = parameters;
  shadows_ = parameters.shadowsOn();
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLight::setLightAttenuation(const NyGiLightAttenuation& attenuation) {
  if (!isAttenuation(attenuation)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  attenuation_ = attenuation;
  return Korb::eOk;
}

NyGsLightDescription NyDbLight::lightDescription() const {
  NyGsLightDescription description;
  // A web light is described as a point light; what sets it apart is the photometric data and the
  // distribution that describeWeb() adds below.
  description.kind = lightType_ == kSpotLight      ? NyGsLightDescription::kSpot
                     : lightType_ == kDistantLight ? NyGsLightDescription::kDistant
                                                   : NyGsLightDescription::kPoint;
  description.on = on_;
  description.position = position_;
  // A spot's vector runs from position to target and is not normalised: position (0,0,5) with
  // target (0,0,0) gives (0,0,-5).
  description.direction = lightType_ == kSpotLight ? target_ - position_ : direction_;
  description.colour = Korb::Scene::gsColourOf(colour_);
  description.intensity = intensity_;
  description.hotspot = hotspot_;
  description.falloff = falloff_;
  description.castsShadows = shadows_;
  // Has to come after the colour is set above, because for a web light describeWeb() replaces that
  // colour with the lamp colour seen through the filter.
  if (lightType_ == kWebLight) describeWeb(description);
  description.attenuation = {attenuation_.attenuationType(), attenuation_.useLimits(),
                             attenuation_.startLimit(), attenuation_.endLimit()};
  return description;
}

// The base class writes first, and beginClass() comes before this class's own keys; dwgInFields()
// follows the same order.
Korb::ErrorStatus NyDbLight::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbEntity::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbLight::desc());
  filer->writeJson("type", typeName(lightType_));
  filer->writeBool("on", on_);
  filer->writePoint3d("position", position_);
  filer->writePoint3d("target", target_);
  filer->writeVector3d("direction", direction_);
  Korb::Scene::writeColour(*filer, "colour", colour_);
  filer->writeDouble("intensity", intensity_);
  filer->writeDouble("hotspot", hotspot_);
  filer->writeDouble("falloff", falloff_);
  filer->writeBool("castShadows", shadows_);
  // Empty strings are left out, which is why the reader asks hasKey() before it reads webFile or
  // name.
  if (!webFile_.empty()) filer->writeString("webFile", webFile_);
  if (!name_.empty()) filer->writeString("name", name_);
  // The photometric fields are written only where they differ from a new light's, so drawings
  // that never set them keep their shape.
  if (physicalIntensity_ != kDefaultPhysicalIntensity)
    filer->writeDouble("physicalIntensity", physicalIntensity_);
  if (intensityMethod_ != kPeakIntensity) filer->writeInt("intensityMethod", intensityMethod_);
  if (glyphDisplay_ != kGlyphDisplayAuto) filer->writeInt("glyphDisplay", glyphDisplay_);
  writePhotometricFields(filer);
  writeShadowAndAttenuation(*filer, shadowParameters_, attenuation_);
  return Korb::eOk;
}

// The values read here go into locals that start from the light's present state, and the members
// are assigned only at the end. A bad value found halfway therefore leaves this class's members
// untouched, though the base class has already read its part.
Korb::ErrorStatus NyDbLight::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbEntity::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbLight::desc());
  // Without a type key the light keeps its present type, whereas a key with an unknown name is an
  // error.
  LightType type = lightType_;
  if (filer->hasKey("type")) {
    std::wstring name;
    if (const Korb::ErrorStatus es = filer->readString("type", name); es != Korb::eOk) return es;
    if (name == L"point") {
      type = kPointLight;
    } else if (name == L"spot") {
      type = kSpotLight;
    } else if (name == L"distant") {
      type = kDistantLight;
    } else if (name == L"web") {
      type = kWebLight;
    } else {
      return filer->fail("type", L"\"point\", \"spot\", \"distant\" or \"web\" was expected");
    }
  }
  std::wstring webFile = webFile_;
  if (filer->hasKey("webFile")) {
    if (const Korb::ErrorStatus es = filer->readString("webFile", webFile); es != Korb::eOk) return es;
  }
  std::wstring name = name_;
  if (filer->hasKey("name")) {
    if (const Korb::ErrorStatus es = filer->readString("name", name); es != Korb::eOk) return es;
  }
  double physicalIntensity = physicalIntensity_;
  std::int32_t method = intensityMethod_, glyph = glyphDisplay_;
  for (const Korb::ErrorStatus es :
       {Korb::Scene::readNonNegative(*filer, "physicalIntensity", physicalIntensity),
        filer->readInt("intensityMethod", method), filer->readInt("glyphDisplay", glyph)}) {
    if (es != Korb::eOk) return es;
  }
  // The range has to be checked while the value is still an int, since it is cast to the enum
  // further down without another test. The palette also uses the method as an index into its table
  // of units.
  if (method < kPeakIntensity || method > kIlluminance) {
    return filer->fail("intensityMethod", L"0 (peak intensity), 1 (flux) or 2 (illuminance) was expected");
  }
  if (glyph < kGlyphDisplayAuto || glyph > kGlyphDisplayOff) {
    return filer->fail("glyphDisplay", L"0 (automatic), 1 (on) or 2 (off) was expected");
  }
  bool on = on_, shadows = shadows_;
  NyGePoint3d position = position_, target = target_;
  NyGeVector3d direction = direction_;
  NyCmEntityColor colour = colour_;
  double intensity = intensity_, hotspot = hotspot_, falloff = falloff_;
  for (const Korb::ErrorStatus es :
       {filer->readBool("on", on), filer->readPoint3d("position", position),
        filer->readPoint3d("target", target), Korb::Scene::readDirection(*filer, "direction", direction),
        Korb::Scene::readColour(*filer, "colour", colour),
        Korb::Scene::readNonNegative(*filer, "intensity", intensity), filer->readDouble("hotspot", hotspot),
        filer->readDouble("falloff", falloff), filer->readBool("castShadows", shadows)}) {
    if (es != Korb::eOk) return es;
  }
  // The angles are checked as a pair once both are read, and for lights of each type, since a
  // light may later be turned into a spot.
  if (!isCone(hotspot, falloff))
    return filer->fail("falloff", L"cone angles 0 < hotspot <= falloff < pi were expected");
  NyGiShadowParameters shadowParameters = shadowParameters_;
  NyGiLightAttenuation attenuation = attenuation_;
  if (const Korb::ErrorStatus es = readShadowAndAttenuation(*filer, shadowParameters, attenuation);
      es != Korb::eOk)
    return es;
  // Can be tested only now that type, position and target are all known. Other types are let
  // through because their description does not use the target.
  if (type == kSpotLight && !Korb::Scene::isDirection(target - position)) {
    return filer->fail("target", L"a spot light's target apart from its position was expected");
  }
  // Must stay the last step that can fail: it stores the photometric members itself. A check
  // placed after it could return an error with those members already changed and the rest still
  // old.
  if (const Korb::ErrorStatus es = readPhotometricFields(filer); es != Korb::eOk) return es;
  lightType_ = type;
  on_ = on;
  position_ = position;
  target_ = target;
  direction_ = direction;
  colour_ = colour;
  intensity_ = intensity;
  hotspot_ = hotspot;
  falloff_ = falloff;
  shadows_ = shadows;
  webFile_ = webFile;
  name_ = name;
  physicalIntensity_ = physicalIntensity;
  intensityMethod_ = static_cast<PhysicalIntensityMethod>(method);
  glyphDisplay_ = static_cast<GlyphDisplay>(glyph);
  shadowParameters_ = shadowParameters;
  attenuation_ = attenuation;
  return Korb::eOk;
}

// The service is told when the light closes rather than by each setter, so several changes made
// during one open are reported together.
void NyDbLight::subClose(bool, bool) {
  NyLightServiceManager::instance()->notifyLightModified(this);
}

// The host draws glyphs when it regenerates; the request is what a caller can observe.
void NyDbImpLight::queueForRegen() {
  Korb::Testkit::recordEvent(L"lights.queueForRegen");
}
