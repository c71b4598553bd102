#pragma once
// A circular arc in the plane of its normal, counter-clockwise about the normal from its start
// angle to its end angle (angles from the plane's x axis by the arbitrary-axis rule). The parameter
// is the angle: from the start angle to the start angle plus the sweep, which lies in (0, 2 pi]
// (equal angles make a full turn).
#include "hostapi/db/curve.h"

class KORB_API NyDbArc : public NyDbCurve {
 public:
  NYRX_DECLARE_MEMBERS(NyDbArc);
  NyDbArc();
  NyDbArc(const NyGePoint3d& center, const NyGeVector3d& normal, double radius, double startAngle,
          double endAngle);
  ~NyDbArc() override;

  NyGePoint3d center() const { return center_; }
  Korb::ErrorStatus setCenter(const NyGePoint3d& center);
  // eInvalidInput unless positive.
  double radius() const { return radius_; }
  Korb::ErrorStatus setRadius(double radius);
  // A unit vector; eInvalidInput for a zero vector.
  NyGeVector3d normal() const { return normal_; }
  Korb::ErrorStatus setNormal(const NyGeVector3d& normal);
  // In [0, 2 pi); other values are brought into that range. eInvalidInput when not finite.
  double startAngle() const { return startAngle_; }
  Korb::ErrorStatus setStartAngle(double angle);
  double endAngle() const { return endAngle_; }
  Korb::ErrorStatus setEndAngle(double angle);

  Korb::ErrorStatus getStartParam(double& param) const override;
  Korb::ErrorStatus getEndParam(double& param) const override;
  Korb::ErrorStatus getPointAtParam(double param, NyGePoint3d& point) const override;
  Korb::ErrorStatus getFirstDeriv(double param, NyGeVector3d& derivative) const override;
  Korb::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Korb::ErrorStatus getParamAtDist(double dist, double& param) const override;

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  double sweep() const;

  NyGePoint3d center_;
  NyGeVector3d normal_ = NyGeVector3d::kZAxis();
  double radius_ = 1.0;
  double startAngle_ = 0.0;
  double endAngle_ = 0.0;
};
