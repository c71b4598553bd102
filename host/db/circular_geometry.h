#pragma once
// Points and tangents of a circle in a plane, shared by circles and arcs.
#include "hostapi/db/geometry.h"

namespace Korb::Db {

struct CircularGeometry {
  NyGePoint3d center;
  NyGeVector3d normal;
  double radius;

  NyGePoint3d pointAt(double angle) const;
  // The derivative of the point by the angle.
  NyGeVector3d derivativeAt(double angle) const;
};

// The angle brought into [0, 2 pi).
double normalizedAngle(double angle);
// Checks shared by the setters of circles and arcs.
bool isValidRadius(double radius);
bool isValidNormal(const NyGeVector3d& normal);

}  // namespace Korb::Db
