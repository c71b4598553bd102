/*
 * Finds the axis-aligned box around the points and returns it as its lowest corner and three edge
 * vectors; if the points give no valid extents, the block is left untouched.
 */
#include "hostapi/db/bound_block.h"

Korb::ErrorStatus createBoundBlock3d(const std::vector<NyGePoint3d>& points, NyGeBoundBlock3d& block) {
  NyDbExtents extents;
  for (const NyGePoint3d& p : points) extents.addPoint(p);
  if (!extents.isValid()) return Korb::eInvalidInput;
  const NyGeVector3d size = extents.maxPoint() - extents.minPoint();
  block = NyGeBoundBlock3d(extents.minPoint(), {size.x, 0, 0}, {0, size.y, 0}, {0, 0, size.z});
  return Korb::eOk;
}
