/*
 * Computes points and tangents of a circle from two axes in its plane, and holds the angle and
 * input checks that go with them.
 */
#include "host/db/circular_geometry.h"

#include <cmath>
#include <numbers>

#include "host/db/plane_axes.h"

namespace Korb::Db {

NyGePoint3d CircularGeometry::pointAt(double angle) const {
  const PlaneAxes axes = planeAxes(normal);
  return center + axes.x * (radius * std::cos(angle)) + axes.y * (radius * std::sin(angle));
}

NyGeVector3d CircularGeometry::derivativeAt(double angle) const {
  const PlaneAxes axes = planeAxes(normal);
  return axes.x * (-radius * std::sin(angle)) + axes.y * (radius * std::cos(angle));
}

double normalizedAngle(double angle) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  // fmod keeps the sign of its input, so -pi / 2 needs a turn added to become 3 pi / 2.
  double a = std::fmod(angle, kTurn);
  if (a < 0.0) {
    a += kTurn;
  }
  // Adding a turn to a tiny negative angle can round to exactly 2 pi, which lies outside the
  // range.
  return a >= kTurn ? 0.0 : a;
}

bool isValidRadius(double radius) {
  return std::isfinite(radius) && radius > 0.0;
}

bool isValidNormal(const NyGeVector3d& normal) {
  return std::isfinite(normal.x) && std::isfinite(normal.y) && std::isfinite(normal.z) &&
         normal.length() > 0.0;
}

}  // namespace Korb::Db
