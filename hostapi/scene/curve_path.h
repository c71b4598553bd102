#pragma once
// A named path that follows a curve entity of the drawing (a line, arc, circle, ellipse, polyline
// or spline). It keeps the curve's id; its geometry is the curve's as it is now.
#include "hostapi/scene/named_path.h"

class NyDbCurve;

class KORB_API NyDbCurvePath : public NyDbNamedPath {
 public:
  NYRX_DECLARE_MEMBERS(NyDbCurvePath);
  NyDbCurvePath();
  ~NyDbCurvePath() override;

  // The curve entity the path follows, or null.
  NyDbObjectId entityId() const { return entityId_; }
  // eNullObjectId for a null id; eWrongObjectType for an object that is not a curve; the open
  // status for an id that names nothing (eInvalidObjectId) or an erased object (eWasErased).
  Korb::ErrorStatus setEntityId(const NyDbObjectId& curveId);

  // The curve's ends and whether it is closed; the status of opening the curve for read when it
  // cannot be (null, erased, not a curve, open for write elsewhere).
  Korb::ErrorStatus getGeometry(NyDbPathGeometry& geometry) const override;

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  NyDbObjectId entityId_;
};
