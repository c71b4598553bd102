/*
 * Finds a box around an entity as a matrix: the origin is a corner and the axis lengths are the
 * sides. fitCoordSystemToEntity tries the method for the entity's class and, if that fails, asks
 * the host's frame provider. Solids are measured along their principal axes, surfaces through the
 * single region they explode into, regions in their own plane and meshes by a block around their
 * vertices.
 */
#include "materials/fitted_frame.h"

#include <cmath>
#include <memory>

#include "hostapi/db/bound_block.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/region.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/db/sub_d_mesh.h"
#include "hostapi/db/surface.h"

namespace {

constexpr double kEqualMoments = 1e-6;

NyGeMatrix3d frameOf(const NyGePoint3d& origin, const NyGeVector3d& x, const NyGeVector3d& y,
                     const NyGeVector3d& z) {
  return NyGeMatrix3d::alignCoordSys(origin, x, y, z);
}

// The solid's principal axes, ordered so that the axis of a turned body comes third, and right-handed.
void orderPrincipalAxes(const double moments[3], NyGeVector3d axes[3]) {
  // Two equal moments mark a turned body, and the odd one belongs to its axis. Moments 5, 2, 5
  // reorder the axes to a2, a0, a1, so a1 comes third. Three equal or three different moments
  // leave the order alone.
  if (std::abs(moments[0] - moments[1]) > kEqualMoments) {
    const NyGeVector3d a0 = axes[0], a1 = axes[1], a2 = axes[2];
    if (std::abs(moments[2] - moments[0]) < kEqualMoments) {
      axes[0] = a2, axes[1] = a0, axes[2] = a1;
    } else if (std::abs(moments[1] - moments[2]) < kEqualMoments) {
      axes[0] = a1, axes[1] = a2, axes[2] = a0;
    }
  }
  // The reorderings above are cyclic and keep the handedness, so only axes that came in
  // left-handed are flipped here.
  if (axes[0].crossProduct(axes[1]).dotProduct(axes[2]) < 0) axes[2] = -axes[2];
}

Korb::ErrorStatus solidCoordSystem(const NyDb3dSolid& solid, NyGeMatrix3d& frame) {
  double volume = 0, momInertia[3], prodInertia[3], prinMoments[3], radii[3];
  NyGePoint3d centroid;
  NyGeVector3d axes[3];
  NyDbExtents extents;
  if (const Korb::ErrorStatus es =
          solid.getMassProp(volume, centroid, momInertia, prodInertia, prinMoments, axes, radii, extents);
      es != Korb::eOk) {
    return es;
  }
  orderPrincipalAxes(prinMoments, axes);
  const NyGeMatrix3d principal = frameOf(centroid, axes[0], axes[1], axes[2]);
  NyDbEntity* copy = nullptr;
  // Moved into the principal frame, the solid lies along the coordinate axes, so its plain extents
  // there give the sizes along the principal axes.
  if (const Korb::ErrorStatus es = solid.getTransformedCopy(principal.inverse(), copy); es != Korb::eOk)
    return es;
  const std::unique_ptr<NyDbEntity> seen(copy);
  NyGeMatrix3d box;
  if (const Korb::ErrorStatus es = coordSystemFromExtentsOrRegion(seen.get(), box); es != Korb::eOk)
    return es;
  NyGePoint3d origin;
  NyGeVector3d x, y, z;
  // A box of 4 by 2 by 6 starts at (-2, -1, -3). The corner measured by the extents is dropped;
  // only their sizes are used.
  box.getCoordSystem(origin, x, y, z);
  // Centred on the centroid: minus half the box's sizes.
  const NyGePoint3d centred(-0.5 * x.x, -0.5 * y.y, -0.5 * z.z);
  frame = principal * frameOf(centred, x, y, z);
  return Korb::eOk;
}

Korb::ErrorStatus surfaceCoordSystem(const NyDbSurface& surface, NyGeMatrix3d& frame) {
  std::vector<NyDbEntity*> pieces;
  const Korb::ErrorStatus es = surface.explode(pieces);
  // Ownership is taken before the result is tested, so the pieces are freed on the failing paths
  // too.
  std::vector<std::unique_ptr<NyDbEntity>> owned(pieces.begin(), pieces.end());
  // One region means the surface is flat; anything else is refused here and left to the provider.
  if (es != Korb::eOk || owned.size() != 1 || NyDbRegion::cast(owned[0].get()) == nullptr) {
    return Korb::eNotThatKindOfClass;
  }
  return regionCoordSystem(NyDbRegion::cast(owned[0].get()), frame);
}

Korb::ErrorStatus meshCoordSystem(const NyDbSubDMesh& mesh, NyGeMatrix3d& frame) {
  std::vector<NyGePoint3d> vertices;
  if (const Korb::ErrorStatus es = mesh.getVertices(vertices); es != Korb::eOk) return es;
  NyGeBoundBlock3d block;
  if (const Korb::ErrorStatus es = createBoundBlock3d(vertices, block); es != Korb::eOk) return es;
  NyGePoint3d base;
  NyGeVector3d d1, d2, d3;
  block.get(base, d1, d2, d3);
  frame = frameOf(base, d1, d2, d3);
  return Korb::eOk;
}

Korb::ErrorStatus fitByClass(const NyDbEntity& entity, NyGeMatrix3d& frame) {
  if (const auto* solid = NyDb3dSolid::cast(&entity)) return solidCoordSystem(*solid, frame);
  if (const auto* surface = NyDbSurface::cast(&entity)) return surfaceCoordSystem(*surface, frame);
  if (const auto* region = NyDbRegion::cast(&entity)) return regionCoordSystem(region, frame);
  if (const auto* mesh = NyDbSubDMesh::cast(&entity)) return meshCoordSystem(*mesh, frame);
  return Korb::eNoFittingForObject;
}

}  // namespace

Korb::ErrorStatus fitCoordSystemToEntity(const NyDbEntity* entity, NyGeMatrix3d& frame) {
  // Null is answered here and never reaches the provider.
  if (entity == nullptr) return Korb::eNoFittingForObject;
  return fitCoordSystemFallback(fitByClass(*entity, frame), entity, frame);
}

Korb::ErrorStatus coordSystemFromExtentsOrRegion(const NyDbEntity* entity, NyGeMatrix3d& frame) {
  if (entity == nullptr) return Korb::eNoEntity;
  if (const auto* region = NyDbRegion::cast(entity)) return regionCoordSystem(region, frame);
  NyDbExtents extents;
  if (const Korb::ErrorStatus es = entity->getGeomExtents(extents); es != Korb::eOk) return es;
  coordSystemFromExtents(extents, frame);
  return Korb::eOk;
}

// Works in two passes: the first finds the principal axes within the region's plane, the second
// measures a copy turned to those axes. The extents of the first pass lie along u and v and would
// not fit the turned box.
Korb::ErrorStatus regionCoordSystem(const NyDbRegion* region, NyGeMatrix3d& frame) {
  if (region == nullptr) return Korb::eNoEntity;
  NyGeVector3d normal, u, v;
  NyGePoint3d origin;
  if (const Korb::ErrorStatus es = region->getNormal(normal); es != Korb::eOk) return es;
  if (const Korb::ErrorStatus es = region->getPlane(origin, u, v); es != Korb::eOk) return es;
  double perimeter = 0, area = 0, product = 0, moments[2], principal[2], radii[2];
  NyGePoint2d centroid, low, high;
  NyGeVector2d axes[2];
  if (const Korb::ErrorStatus es = region->getAreaProp(origin, u, v, perimeter, area, centroid, moments,
                                                       product, principal, axes, radii, low, high);
      es != Korb::eOk) {
    return es;
  }
  NyGeMatrix3d m1 = frameOf(origin, u, v, normal) *
                    frameOf({}, {axes[0].x, axes[0].y, 0}, {axes[1].x, axes[1].y, 0}, NyGeVector3d::kZAxis());
  NyGePoint3d o1;
  NyGeVector3d x1, y1, z1;
  m1.getCoordSystem(o1, x1, y1, z1);
  // Swapping x and y makes the frame right-handed while z keeps the region's normal; the axes are
  // then read again because the final frame is built from them.
  if (x1.crossProduct(y1).dotProduct(z1) < 0) m1 = frameOf(o1, y1, x1, z1);
  m1.getCoordSystem(o1, x1, y1, z1);
  NyDbEntity* copy = nullptr;
  if (const Korb::ErrorStatus es = region->getTransformedCopy(m1.inverse(), copy); es != Korb::eOk) return es;
  const std::unique_ptr<NyDbEntity> owned(copy);
  const auto* flat = NyDbRegion::cast(owned.get());
  if (flat == nullptr) return Korb::eNullPtr;
  if (const Korb::ErrorStatus es =
          flat->getAreaProp({}, NyGeVector3d::kXAxis(), NyGeVector3d::kYAxis(), perimeter, area, centroid,
                            moments, product, principal, axes, radii, low, high);
      es != Korb::eOk) {
    return es;
  }
  // With low (-1, -2) and high (3, 1) the sides are 4 and 3, starting from the corner m1 * (-1,
  // -2, 0). The z axis is zero because a region has no thickness, so this matrix cannot be
  // inverted; boxMapperTransformOfFrame completes it.
  frame = frameOf(m1 * NyGePoint3d(low.x, low.y, 0), x1 * (high.x - low.x), y1 * (high.y - low.y),
                  NyGeVector3d());
  return Korb::eOk;
}

void coordSystemFromExtents(const NyDbExtents& extents, NyGeMatrix3d& frame) {
  const NyGeVector3d size = extents.maxPoint() - extents.minPoint();
  // A side of exactly zero becomes the point tolerance, so that the axis keeps a direction: a box
  // of 5 by 0 by 2 gets a very thin y side.
  const auto side = [](double s) { return s == 0.0 ? NyGeContext::gTol.equalPoint : s; };
  frame = frameOf(extents.minPoint(), {side(size.x), 0, 0}, {0, side(size.y), 0}, {0, 0, side(size.z)});
}

// A success passes through untouched. If the provider fails as well, the answer is the original
// status, which tells why the class's own method failed. A null provider is remembered like any
// other, so it is not asked for again.
Korb::ErrorStatus fitCoordSystemFallback(Korb::ErrorStatus status, const NyDbEntity* entity,
                                         NyGeMatrix3d& frame) {
  if (status == Korb::eOk) return status;
  // Taken on first use and kept for the module's life.
  static NyDbMapperFrameProvider* const provider = nydbHostApplicationServices()->mapperFrameProvider();
  if (provider == nullptr) return status;
  return provider->fitFrame(entity, frame) ? Korb::eOk : status;
}
