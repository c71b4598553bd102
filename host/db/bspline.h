#pragma once
// Clamped, non-rational B-splines: evaluation by basis functions and interpolation through points.
#include <vector>

#include "hostapi/db/geometry.h"

namespace Korb::Db {

// A spline that isValidBSpline accepts; the view does not own its data.
struct BSplineView {
  int degree;
  const std::vector<NyGePoint3d>& controlPoints;
  // controlPoints.size() + degree + 1 values, the first degree + 1 equal, the last degree + 1 equal.
  const std::vector<double>& knots;

  double startParam() const { return knots[static_cast<std::size_t>(degree)]; }
  double endParam() const { return knots[controlPoints.size()]; }
  NyGePoint3d pointAt(double u) const;
  NyGeVector3d derivativeAt(double u) const;
  // The distinct knots from the start to the end parameter.
  std::vector<double> distinctKnots() const;
};

struct BSpline {
  int degree = 1;
  std::vector<NyGePoint3d> controlPoints;
  std::vector<double> knots;
};

// Whether the data make a clamped B-spline: degree 1 or more, more control points than the degree,
// finite values, non-decreasing clamped knots with a start below the end and no inner knot repeated
// more than `degree` times.
bool isValidBSpline(int degree, const std::vector<NyGePoint3d>& controlPoints,
                    const std::vector<double>& knots);
// Clamped knots spread evenly over [0, 1] for the number of control points.
std::vector<double> uniformClampedKnots(int degree, std::size_t controlPointCount);
// The spline of the degree (lowered to fewer than the points) through the points, parameterised by
// chord length over [0, 1] with averaged knots. False for fewer than two points, points that are
// not finite or two consecutive points that coincide.
bool interpolate(const std::vector<NyGePoint3d>& points, int degree, BSpline& spline);

}  // namespace Korb::Db
