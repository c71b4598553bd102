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
  // A frustum along Z centred on the origin: its base ellipse of the two radii at -height/2, its
  // top of the top x radius (and y radii in the same ratio) at +height/2, drawn with 32 sides.
  // eInvalidInput unless height and base radii are positive and the top radius is not negative.
  Korb::ErrorStatus createFrustum(double height, double xRadius, double yRadius, double topXRadius);
  // A sphere of the radius centred on the origin, drawn with 16 meridians and 8 bands of latitude
  // whose vertices reach the radius along each axis. eInvalidInput unless the radius is positive.
  Korb::ErrorStatus createSphere(double radius);

  // The mass properties of the closed boundary at density 1 (either winding of the faces):
  // moments and products of inertia about the world axes, principal moments in ascending order
  // with their unit axes about the centroid, radii of gyration about the world axes.
  // eDegenerateGeometry for a boundary that encloses no volume.
  Korb::ErrorStatus getMassProp(double& volume, NyGePoint3d& centroid, double momInertia[3],
                                double prodInertia[3], double prinMoments[3], NyGeVector3d prinAxes[3],
                                double radiiGyration[3], NyDbExtents& extents) const;
};
