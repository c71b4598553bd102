#pragma once
// A planar region: one flat face bounded by a closed loop of points (kept as a mesh of that one
// face, so it renders and takes materials as meshes do). Its loop must be star-shaped from its
// first point, as the face is drawn as a fan from there.
#include <vector>

#include "hostapi/db/mesh_entity.h"

class KORB_API NyDbRegion : public NyDbMeshEntity {
 public:
  NYRX_DECLARE_MEMBERS(NyDbRegion);
  NyDbRegion();
  ~NyDbRegion() override;

  // eInvalidInput for fewer than three points, points off one plane, or a loop of no area.
  Korb::ErrorStatus setLoop(const std::vector<NyGePoint3d>& loop);
  // The unit normal (the loop runs counter-clockwise about it); eDegenerateGeometry without a loop.
  Korb::ErrorStatus getNormal(NyGeVector3d& normal) const;
  // The plane's coordinate system: the loop's first point and two unit axes in the plane, the
  // first by the arbitrary-axis rule from the normal, the second normal x first.
  Korb::ErrorStatus getPlane(NyGePoint3d& origin, NyGeVector3d& uAxis, NyGeVector3d& vAxis) const;
  // Area properties in the plane coordinate system given (its axes in the region's plane, unit and
  // at right angles): moments and product of inertia about its axes; principal moments (ascending)
  // and axes about the centroid; radii of gyration about its axes; the loop's 2D extents.
  // eInvalidInput for axes not in the plane.
  Korb::ErrorStatus getAreaProp(const NyGePoint3d& origin, const NyGeVector3d& xAxis,
                                const NyGeVector3d& yAxis, double& perimeter, double& area,
                                NyGePoint2d& centroid, double momInertia[2], double& prodInertia,
                                double prinMoments[2], NyGeVector2d prinAxes[2], double radiiGyration[2],
                                NyGePoint2d& extentsLow, NyGePoint2d& extentsHigh) const;
};
