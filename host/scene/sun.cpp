#include "hostapi/scene/sun.h"

#include "host/scene/scene_filing.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbSun, NyDbObject)

NyDbSun::NyDbSun() = default;
NyDbSun::~NyDbSun() = default;

Korb::ErrorStatus NyDbSun::setOn(bool on) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  on_ = on;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSun::setIntensity(double intensity) {
  if (!Korb::Scene::isNonNegative(intensity)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  intensity_ = intensity;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSun::setSunColor(const NyCmEntityColor& colour) {
  if (!colour.isByColor()) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  colour_ = colour;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSun::setSunDirection(const NyGeVector3d& direction) {
  if (!Korb::Scene::isDirection(direction)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  direction_ = direction;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSun::setCastShadows(bool cast) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  shadows_ = cast;
  return Korb::eOk;
}

NyGsSunDescription NyDbSun::sunDescription() const {
  NyGsSunDescription description;
  description.on = on_;
  description.direction = -direction_;
  description.colour = Korb::Scene::gsColourOf(colour_);
  description.intensity = intensity_;
  description.castsShadows = shadows_;
  return description;
}

Korb::ErrorStatus NyDbSun::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbObject::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbSun::desc());
  filer->writeBool("on", on_);
  filer->writeDouble("intensity", intensity_);
  Korb::Scene::writeColour(*filer, "colour", colour_);
  filer->writeVector3d("direction", direction_);
  filer->writeBool("castShadows", shadows_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSun::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbObject::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbSun::desc());
  bool on = on_, shadows = shadows_;
  double intensity = intensity_;
  NyCmEntityColor colour = colour_;
  NyGeVector3d direction = direction_;
  for (const Korb::ErrorStatus es :
       {filer->readBool("on", on), Korb::Scene::readNonNegative(*filer, "intensity", intensity),
        Korb::Scene::readColour(*filer, "colour", colour),
        Korb::Scene::readDirection(*filer, "direction", direction),
        filer->readBool("castShadows", shadows)}) {
    if (es != Korb::eOk) return es;
  }
  on_ = on;
  intensity_ = intensity;
  colour_ = colour;
  direction_ = direction;
  shadows_ = shadows;
  return Korb::eOk;
}
