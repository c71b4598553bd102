#pragma once
#include "hostapi/db/mesh_entity.h"

// A solid kept as the mesh of its boundary faces.
class KORB_API NyDb3dSolid : public NyDbMeshEntity {
 public:
  NYRX_DECLARE_MEMBERS(NyDb3dSolid);
  NyDb3dSolid();
  ~NyDb3dSolid() override;

  // A box of the sizes centred on the origin, its edges along the axes: eight vertices and six
  // faces. eInvalidInput unless every size is positive.
  Korb::ErrorStatus createBox(double xLength, double yLength, double zLength);

  // The mass properties of the closed boundary at density 1 (either winding of the faces):
  // moments and products of inertia about the world axes, principal moments in ascending order
  // with their unit axes about the centroid, radii of gyration about the world axes.
  // eDegenerateGeometry for a boundary that encloses no volume.
  Korb::ErrorStatus getMassProp(double& volume, NyGePoint3d& centroid, double momInertia[3],
                                double prodInertia[3], double prinMoments[3], NyGeVector3d prinAxes[3],
                                double radiiGyration[3], NyDbExtents& extents) const;
};
