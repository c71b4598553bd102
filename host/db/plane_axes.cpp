#include "host/db/plane_axes.h"

#include <cmath>

namespace Korb::Db {

PlaneAxes planeAxes(const NyGeVector3d& normal) {
  const NyGeVector3d z = normal.length() > 0.0 ? normal.normal() : NyGeVector3d::kZAxis();
  // Close to the world Z axis the world Y axis gives the plane's x axis, elsewhere the Z axis does.
  constexpr double kNearZ = 1.0 / 64.0;
  const NyGeVector3d helper =
      std::abs(z.x) < kNearZ && std::abs(z.y) < kNearZ ? NyGeVector3d::kYAxis() : NyGeVector3d::kZAxis();
  const NyGeVector3d x = helper.crossProduct(z).normal();
  return {x, z.crossProduct(x), z};
}

}  // namespace Korb::Db
