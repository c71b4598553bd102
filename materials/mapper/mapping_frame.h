#pragma once
// The box-shaped frames in which a mapper gizmo starts: a frame is a matrix read as a coordinate
// system whose origin is a box corner and whose axes are the box's edges. Built up over a selection
// of objects and faces, then prepared for a projection.
#include "hostapi/db/geometry.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/db/subent_id.h"
#include "hostapi/status.h"

class NyDbEntity;
class NyDbSubDMesh;

struct MappingFrame {
  NyGeMatrix3d frame;
  bool valid = false;
};

// The world-aligned box of the entity's extents; a size under 1e-6 counts as 1.
Korb::ErrorStatus mapperFrameFromExtents(const NyDbEntity* entity, NyGeMatrix3d& frame);
// Gives a flat frame its missing axes (a point world axes, a line two axes of its length, a flat one
// the middle length along the cross product of the others), centred on the object for projections
// other than planar (1), whose axes are then put in the order of the world axes they follow most
// (right-handed still, the box where it was). eMismatch for a frame that stays singular.
Korb::ErrorStatus normalizeMapperFrame(NyGeMatrix3d& frame, int projection);
// The axis whose direction is closest to v (either way); a tie goes to the earlier one.
NyGeVector3d mostAlignedAxis(const NyGeVector3d& v, const NyGeVector3d& a, const NyGeVector3d& b,
                             const NyGeVector3d& c);

Korb::ErrorStatus accumulateEntityFrame(MappingFrame& frame, const NyDbEntity* entity);
Korb::ErrorStatus accumulateFaceFrame(MappingFrame& frame, const NyDbEntity* entity,
                                      const NyDbSubentId& face);
// A mesh face's frame replaces what the frame held; a face without a plane leaves it as it is.
Korb::ErrorStatus meshFaceFrame(MappingFrame& frame, const NyDbSubDMesh* mesh, const NyDbSubentId& face);
// Over every object and selected face of the set; an empty set leaves the frame not valid.
Korb::ErrorStatus selectionFrame(const ads_name set, MappingFrame& frame);
