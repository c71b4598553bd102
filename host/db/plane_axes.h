#pragma once
// The axes of a plane given by its normal, by the drawing format's arbitrary-axis rule: curves that
// lie in a plane (circles, arcs, polylines) measure their angles and place their points with them.
#include "hostapi/db/geometry.h"

namespace Korb::Db {

struct PlaneAxes {
  NyGeVector3d x;
  NyGeVector3d y;
  NyGeVector3d z;  // the unit normal
};

// The normal need not be a unit vector; a zero normal gives the world axes.
PlaneAxes planeAxes(const NyGeVector3d& normal);

}  // namespace Korb::Db
