#pragma once
// A spline: a clamped, non-rational B-spline, given by its control points (with its knots, or with
// knots spread evenly over [0, 1]) or by fit points it passes through. A spline given by fit points
// keeps them, and its control points are those of the interpolating spline (chord-length
// parameters over [0, 1], averaged knots). The parameter runs over the knots' range.
//
// A spline is closed when its ends meet; it does not continue smoothly through the meeting point.
#include <vector>

#include "hostapi/db/curve.h"

class KORB_API NyDbSpline : public NyDbCurve {
 public:
  NYRX_DECLARE_MEMBERS(NyDbSpline);
  NyDbSpline();
  ~NyDbSpline() override;

  // eInvalidInput (nothing changes) for a degree below 1, no more control points than the degree,
  // values that are not finite, or knots that are not a clamped knot vector of
  // controlPoints.size() + degree + 1 values. Empty knots: spread evenly over [0, 1].
  Korb::ErrorStatus setNurbsData(int degree, const std::vector<NyGePoint3d>& controlPoints,
                                 const std::vector<double>& knots = {});
  // The degree is lowered to one less than the number of points. eInvalidInput (nothing changes)
  // for fewer than two points, a degree below 1, values that are not finite or two consecutive
  // points that coincide.
  Korb::ErrorStatus setFitData(const std::vector<NyGePoint3d>& fitPoints, int degree = 3);

  int degree() const;
  bool hasFitData() const { return !fitPoints_.empty(); }
  const std::vector<NyGePoint3d>& fitPoints() const { return fitPoints_; }
  const std::vector<NyGePoint3d>& controlPoints() const;
  const std::vector<double>& knots() const;

  Korb::ErrorStatus getStartParam(double& param) const override;
  Korb::ErrorStatus getEndParam(double& param) const override;
  Korb::ErrorStatus getPointAtParam(double param, NyGePoint3d& point) const override;
  Korb::ErrorStatus getFirstDeriv(double param, NyGeVector3d& derivative) const override;

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 protected:
  // The knot spans.
  std::vector<double> pieceParams() const override;

 private:
  std::vector<NyGePoint3d> fitPoints_;
  int degree_ = 1;
  std::vector<NyGePoint3d> controlPoints_ = {NyGePoint3d(), NyGePoint3d(1.0, 0.0, 0.0)};
  std::vector<double> knots_ = {0.0, 0.0, 1.0, 1.0};
};
