#pragma once
// An ellipse, or an elliptical arc, in the plane of its normal: the point of parameter u is
// center + cos(u) * majorAxis + sin(u) * minorAxis, where the minor axis is radiusRatio times the
// major axis turned a quarter about the normal. The parameter runs from the start parameter over a
// sweep in (0, 2 pi] (equal parameters make the full ellipse, which is closed).
#include "hostapi/db/curve.h"

class KORB_API NyDbEllipse : public NyDbCurve {
 public:
  NYRX_DECLARE_MEMBERS(NyDbEllipse);
  NyDbEllipse();
  ~NyDbEllipse() override;

  // eInvalidInput (nothing changes) for a zero normal or major axis, a major axis that does not lie
  // in the plane of the normal, a ratio outside (0, 1] or a parameter that is not finite.
  Korb::ErrorStatus set(const NyGePoint3d& center, const NyGeVector3d& normal, const NyGeVector3d& majorAxis,
                        double radiusRatio, double startParam = 0.0, double endParam = 0.0);

  NyGePoint3d center() const { return center_; }
  NyGeVector3d normal() const { return normal_; }
  NyGeVector3d majorAxis() const { return majorAxis_; }
  NyGeVector3d minorAxis() const;
  double radiusRatio() const { return radiusRatio_; }
  // In [0, 2 pi).
  double startAngleParam() const { return startParam_; }
  double endAngleParam() const { return endParam_; }

  Korb::ErrorStatus getStartParam(double& param) const override;
  Korb::ErrorStatus getEndParam(double& param) const override;
  Korb::ErrorStatus getPointAtParam(double param, NyGePoint3d& point) const override;
  Korb::ErrorStatus getFirstDeriv(double param, NyGeVector3d& derivative) const override;

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 protected:
  // Quarter turns: the length is integrated between the ellipse's vertices.
  std::vector<double> pieceParams() const override;

 private:
  static bool isValid(const NyGeVector3d& normal, const NyGeVector3d& majorAxis, double radiusRatio,
                      double startParam, double endParam);
  double sweep() const;

  NyGePoint3d center_;
  NyGeVector3d normal_ = NyGeVector3d::kZAxis();
  NyGeVector3d majorAxis_ = NyGeVector3d::kXAxis();
  double radiusRatio_ = 1.0;
  double startParam_ = 0.0;
  double endParam_ = 0.0;
};
