#pragma once
// A full circle in the plane of its normal. Its parameter is the angle from the plane's x axis
// (arbitrary-axis rule), counter-clockwise about the normal, from 0 to 2 pi; it is closed.
#include "hostapi/db/curve.h"

class KORB_API NyDbCircle : public NyDbCurve {
 public:
  NYRX_DECLARE_MEMBERS(NyDbCircle);
  NyDbCircle();
  NyDbCircle(const NyGePoint3d& center, const NyGeVector3d& normal, double radius);
  ~NyDbCircle() override;

  NyGePoint3d center() const { return center_; }
  Korb::ErrorStatus setCenter(const NyGePoint3d& center);
  // eInvalidInput unless positive.
  double radius() const { return radius_; }
  Korb::ErrorStatus setRadius(double radius);
  // A unit vector; eInvalidInput for a zero vector.
  NyGeVector3d normal() const { return normal_; }
  Korb::ErrorStatus setNormal(const NyGeVector3d& normal);

  bool isClosed() const override { return true; }
  Korb::ErrorStatus getStartParam(double& param) const override;
  Korb::ErrorStatus getEndParam(double& param) const override;
  Korb::ErrorStatus getPointAtParam(double param, NyGePoint3d& point) const override;
  Korb::ErrorStatus getFirstDeriv(double param, NyGeVector3d& derivative) const override;
  Korb::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Korb::ErrorStatus getParamAtDist(double dist, double& param) const override;

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  NyGePoint3d center_;
  NyGeVector3d normal_ = NyGeVector3d::kZAxis();
  double radius_ = 1.0;
};
