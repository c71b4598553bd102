#pragma once
// Mapping frames fitted to objects: a box whose origin is a corner and whose axes are its edges,
// oriented by the object's own geometry (a solid's principal axes, a region's principal axes of
// area), for the box mapper given with a material and for placing the mapper gizmos.
#include "hostapi/db/extents.h"
#include "hostapi/db/geometry.h"
#include "hostapi/status.h"

class NyDbEntity;
class NyDbRegion;

// The frame of a 3D solid, a surface of one region, a region or a sub-D mesh; other objects give
// eNoFittingForObject. A failure is handed to the host's fallback, whose answer stands.
Korb::ErrorStatus fitCoordSystemToEntity(const NyDbEntity* entity, NyGeMatrix3d& frame);
// A region's frame, else the frame of the entity's world-aligned extents.
Korb::ErrorStatus coordSystemFromExtentsOrRegion(const NyDbEntity* entity, NyGeMatrix3d& frame);
// The frame of a region in its plane: along its principal axes of area, spanning it, no third axis.
Korb::ErrorStatus regionCoordSystem(const NyDbRegion* region, NyGeMatrix3d& frame);
// The extents' box; a size of exactly 0 becomes the host's equal-point tolerance.
void coordSystemFromExtents(const NyDbExtents& extents, NyGeMatrix3d& frame);
// Asks the host's fallback provider (taken once and kept) when the status is not eOk; without one,
// or when it cannot help, the status stands.
Korb::ErrorStatus fitCoordSystemFallback(Korb::ErrorStatus status, const NyDbEntity* entity,
                                         NyGeMatrix3d& frame);
