#include "hostapi/scene/background.h"

#include <algorithm>

#include "host/scene/scene_filing.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/open_object.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/scene/sun.h"

NYRX_DEFINE_MEMBERS(NyDbBackground, NyDbObject)
NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbSolidBackground, NyDbBackground)
NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbGradientBackground, NyDbBackground)

NyDbBackground::NyDbBackground() = default;
NyDbBackground::~NyDbBackground() = default;

Korb::ErrorStatus NyDbBackground::setTrueColour(NyCmEntityColor& field, const NyCmEntityColor& colour) {
  if (!colour.isByColor()) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  field = colour;
  return Korb::eOk;
}

NyDbSolidBackground::NyDbSolidBackground() = default;
NyDbSolidBackground::~NyDbSolidBackground() = default;

Korb::ErrorStatus NyDbSolidBackground::setColorSolid(const NyCmEntityColor& colour) {
  return setTrueColour(colour_, colour);
}

NyGsBackgroundDescription NyDbSolidBackground::backgroundDescription() const {
  NyGsBackgroundDescription description;
  description.kind = NyGsBackgroundDescription::kSolid;
  description.colour = Korb::Scene::gsColourOf(colour_);
  return description;
}

Korb::ErrorStatus NyDbSolidBackground::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbBackground::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbSolidBackground::desc());
  Korb::Scene::writeColour(*filer, "colour", colour_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSolidBackground::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbBackground::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbSolidBackground::desc());
  return Korb::Scene::readColour(*filer, "colour", colour_);
}

NyDbGradientBackground::NyDbGradientBackground() = default;
NyDbGradientBackground::~NyDbGradientBackground() = default;

Korb::ErrorStatus NyDbGradientBackground::setColorTop(const NyCmEntityColor& colour) {
  return setTrueColour(top_, colour);
}

Korb::ErrorStatus NyDbGradientBackground::setColorMiddle(const NyCmEntityColor& colour) {
  return setTrueColour(middle_, colour);
}

Korb::ErrorStatus NyDbGradientBackground::setColorBottom(const NyCmEntityColor& colour) {
  return setTrueColour(bottom_, colour);
}

NyGsBackgroundDescription NyDbGradientBackground::backgroundDescription() const {
  NyGsBackgroundDescription description;
  description.kind = NyGsBackgroundDescription::kGradient;
  description.top = Korb::Scene::gsColourOf(top_);
  description.middle = Korb::Scene::gsColourOf(middle_);
  description.bottom = Korb::Scene::gsColourOf(bottom_);
  return description;
}

Korb::ErrorStatus NyDbGradientBackground::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbBackground::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbGradientBackground::desc());
  Korb::Scene::writeColour(*filer, "top", top_);
  Korb::Scene::writeColour(*filer, "middle", middle_);
  Korb::Scene::writeColour(*filer, "bottom", bottom_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbGradientBackground::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbBackground::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbGradientBackground::desc());
  NyCmEntityColor top = top_, middle = middle_, bottom = bottom_;
  for (const Korb::ErrorStatus es :
       {Korb::Scene::readColour(*filer, "top", top), Korb::Scene::readColour(*filer, "middle", middle),
        Korb::Scene::readColour(*filer, "bottom", bottom)}) {
    if (es != Korb::eOk) return es;
  }
  top_ = top;
  middle_ = middle;
  bottom_ = bottom;
  return Korb::eOk;
}

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbSkyBackground, NyDbBackground)

NyDbSkyBackground::NyDbSkyBackground() = default;
NyDbSkyBackground::~NyDbSkyBackground() = default;

Korb::ErrorStatus NyDbSkyBackground::setSunId(const NyDbObjectId& sunId) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  sun_ = sunId;
  return Korb::eOk;
}

// A clear sky's blue overhead, paler towards the horizon as the haze grows, above the sky's ground.
NyGsBackgroundDescription NyDbSkyBackground::backgroundDescription() const {
  NySkyParameters sky;
  NyDbObjectPointer<NyDbSun> sun(sun_, NyDb::kForRead);
  if (sun.openStatus() == Korb::eOk) sun->skyParameters(sky);
  const double strength = std::min(1.0, sky.skyIntensity);
  const double haze = std::min(1.0, sky.haze / 15.0);
  NyGsBackgroundDescription description;
  description.kind = NyGsBackgroundDescription::kGradient;
  description.top = {0.25 * strength, 0.45 * strength, 0.85 * strength};
  description.middle = {(0.70 + 0.25 * haze) * strength, (0.80 + 0.15 * haze) * strength, 0.95 * strength};
  description.bottom = Korb::Scene::gsColourOf(sky.groundColor);
  return description;
}

bool NyDbSkyBackground::skyDescription(NyGsSkyDescription& description) const {
  NyDbObjectPointer<NyDbSun> sun(sun_, NyDb::kForRead);
  NySkyParameters sky;
  if (sun.openStatus() != Korb::eOk || sun->skyParameters(sky) != Korb::eOk) return false;
  description.towardsSun = sun->sunDirection();
  description.sunColour = Korb::Scene::gsColourOf(sun->sunColor());
  description.illuminates = sky.skyStatus == 2;
  description.intensity = sky.skyIntensity;
  description.haze = sky.haze;
  description.nightColour = Korb::Scene::gsColourOf(sky.nightColor);
  description.horizonHeight = sky.horizonHeight;
  description.horizonBlur = sky.horizonBlur;
  description.groundColour = Korb::Scene::gsColourOf(sky.groundColor);
  description.diskScale = sky.sunDiskScale;
  description.glowIntensity = sky.glowIntensity;
  description.diskIntensity = sky.diskIntensity;
  return true;
}

Korb::ErrorStatus NyDbSkyBackground::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbBackground::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbSkyBackground::desc());
  filer->writeObjectId("sun", sun_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSkyBackground::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbBackground::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbSkyBackground::desc());
  return filer->readObjectId("sun", sun_);
}
