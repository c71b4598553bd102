#pragma once
// The projections a gizmo drag makes of a pointer delta onto the planes of its shape.
#include <cmath>

#include "hostapi/db/geometry.h"

// The delta projected onto the plane of the normal: along the view, or square to the plane when the
// view lies in it.
inline NyGeVector3d projectOntoPlane(const NyGeVector3d& delta, const NyGeVector3d& normal,
                                     const NyGeVector3d& view) {
  const NyGeVector3d n = normal.normal();
  const double along = view.dotProduct(n);
  if (std::abs(along) <= NyGeContext::gTol.equalVector * view.length() || view.length() == 0) {
    return delta - n * delta.dotProduct(n);
  }
  return delta - view * (delta.dotProduct(n) / along);
}

inline NyGeVector3d orthogonalOntoPlane(const NyGeVector3d& v, const NyGeVector3d& normal) {
  const NyGeVector3d n = normal.normal();
  return v - n * v.dotProduct(n);
}

// Whether the angle between the two vectors is below a right angle.
inline bool withinRightAngle(const NyGeVector3d& a, const NyGeVector3d& b) {
  return a.dotProduct(b) > 0;
}

// The size ratio a mapping axis is scaled by; a fitted size of 0 leaves the axis as it is.
inline double sizeRatio(double current, double fitted) {
  return fitted > 0 ? current / fitted : 1.0;
}
