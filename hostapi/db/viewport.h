#pragma once
// A layout viewport: an entity of paper space that shows model space through its own view, with its
// own sun and background. CVPORT numbers the viewports of the layout from 2, in their order in paper
// space (1 is paper space itself).
#include <map>

#include "hostapi/db/entity.h"
#include "hostapi/db/geometry.h"
#include "hostapi/db/gi_photographic_exposure.h"

class KORB_API NyDbViewport : public NyDbEntity {
 public:
  NYRX_DECLARE_MEMBERS(NyDbViewport);
  NyDbViewport();
  ~NyDbViewport() override;

  // Its number for CVPORT, or -1 when it is not a viewport of paper space.
  int number() const;

  // Where it stands on the sheet and its size there (paper units); eInvalidInput unless positive.
  NyGePoint3d centerPoint() const { return center_; }
  Korb::ErrorStatus setCenterPoint(const NyGePoint3d& center);
  double width() const { return width_; }
  Korb::ErrorStatus setWidth(double width);
  double height() const { return height_; }
  Korb::ErrorStatus setHeight(double height);

  // The view of model space it shows, as a view record keeps it.
  NyGePoint3d viewTarget() const { return target_; }
  Korb::ErrorStatus setViewTarget(const NyGePoint3d& target);
  // eInvalidInput for a zero vector.
  NyGeVector3d viewDirection() const { return viewDirection_; }
  Korb::ErrorStatus setViewDirection(const NyGeVector3d& direction);
  // Millimetres of a 35 mm camera; eInvalidInput unless positive.
  double lensLength() const { return lensLength_; }
  Korb::ErrorStatus setLensLength(double length);
  bool isPerspectiveOn() const { return perspective_; }
  Korb::ErrorStatus setPerspective(bool on);
  // The height of model space it shows in a parallel view (drawing units); eInvalidInput unless positive.
  double viewHeight() const { return viewHeight_; }
  Korb::ErrorStatus setViewHeight(double height);

  NyDbObjectId background() const { return background_; }
  Korb::ErrorStatus setBackground(const NyDbObjectId& backgroundId);
  // The background it had of a drawable type before another took its place; null when none.
  NyDbObjectId previousBackground(int drawableType) const;
  Korb::ErrorStatus setPreviousBackground(const NyDbObjectId& backgroundId, int drawableType);
  // The tone operator the view is rendered with.
  const NyGiPhotographicExposureParameters& toneOperatorParameters() const { return tone_; }
  Korb::ErrorStatus setToneOperatorParameters(const NyGiPhotographicExposureParameters& parameters);
  NyDbObjectId sunId() const { return sun_; }
  // As NyDbAbstractViewTableRecord::setSun: the viewport owns its sun.
  Korb::ErrorStatus setSun(NyDbObjectId& sunId, NyDbObject* sun, bool eraseOldSun = true);

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  NyGePoint3d center_;
  double width_ = 10.0;
  double height_ = 7.5;
  NyGePoint3d target_;
  NyGeVector3d viewDirection_ = NyGeVector3d::kZAxis();
  double lensLength_ = 50.0;
  bool perspective_ = false;
  double viewHeight_ = 9.0;
  NyDbObjectId background_;
  std::map<int, NyDbObjectId> previousBackgrounds_;
  NyGiPhotographicExposureParameters tone_;
  NyDbObjectId sun_;
};

// The viewport entities of the database's paper space, in their CVPORT order (the first is 2).
KORB_API std::vector<NyDbObjectId> nydbLayoutViewports(const NyDbDatabase* database);
