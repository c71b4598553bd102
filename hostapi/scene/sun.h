#pragma once
// The sun of a view (scene object enabler), owned by its viewport or view record (see
// NyDbAbstractViewTableRecord::setSun). The renderer reads it through NyGsSunSource.
#include "hostapi/db/cm_entity_color.h"
#include "hostapi/db/geometry.h"
#include "hostapi/db/object.h"
#include "hostapi/gs/scene_sources.h"

class KORB_API NyDbSun : public NyDbObject, public NyGsSunSource {
 public:
  NYRX_DECLARE_MEMBERS(NyDbSun);
  NyDbSun();
  ~NyDbSun() override;

  bool isOn() const { return on_; }
  Korb::ErrorStatus setOn(bool on);
  // 0 or more (eInvalidInput below 0 or not finite).
  double intensity() const { return intensity_; }
  Korb::ErrorStatus setIntensity(double intensity);
  // A true colour (eInvalidInput for any other).
  NyCmEntityColor sunColor() const { return colour_; }
  Korb::ErrorStatus setSunColor(const NyCmEntityColor& colour);
  // From the scene towards the sun (the sunlight travels the other way). eInvalidInput for a zero or
  // non-finite vector.
  NyGeVector3d sunDirection() const { return direction_; }
  Korb::ErrorStatus setSunDirection(const NyGeVector3d& direction);
  bool castShadows() const { return shadows_; }
  Korb::ErrorStatus setCastShadows(bool cast);

  NyGsSunDescription sunDescription() const override;

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  bool on_ = false;
  double intensity_ = 1.0;
  NyCmEntityColor colour_{255, 250, 235};
  NyGeVector3d direction_{0.5, -0.5, 0.7};
  bool shadows_ = true;
};
