/*
 * Builds the box frames in which mappings start. selectionFrame visits the selection and hands
 * each object or face to the accumulate functions, which fit a frame and widen the running one in
 * its own orientation; a mesh face replaces it instead. normalizeMapperFrame fills in missing axes
 * so that a frame can be inverted, and for projections other than planar also centres and reorders
 * it. Axes carry the full edge lengths, so a flat box has an axis of length 0 and must be
 * normalized before its inverse is taken.
 */
#include "materials/mapper/mapping_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "hostapi/db/entity.h"
#include "hostapi/db/extents.h"
#include "hostapi/db/full_subent_path.h"
#include "hostapi/db/mesh_entity.h"
#include "hostapi/db/sub_d_mesh.h"
#include "materials/fitted_frame.h"
#include "materials/mapper/selection_walk.h"

namespace {

// Lengths below this count as zero. The limit is absolute, not scaled by the size of the box.
constexpr double kTiny = 1e-6;

struct Axes {
  NyGePoint3d origin;
  std::array<NyGeVector3d, 3> axis;
};

Axes axesOf(const NyGeMatrix3d& frame) {
  Axes a;
  frame.getCoordSystem(a.origin, a.axis[0], a.axis[1], a.axis[2]);
  return a;
}

NyGeMatrix3d frameOf(const Axes& a) {
  return NyGeMatrix3d::alignCoordSys(a.origin, a.axis[0], a.axis[1], a.axis[2]);
}

bool isFinite(const NyGeMatrix3d& m) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (!std::isfinite(m(r, c))) return false;
    }
  }
  return true;
}

// Signed volume of the box: negative for a left-handed frame, 0 when the axes lie in one plane.
double determinant(const Axes& a) {
  return a.axis[0].crossProduct(a.axis[1]).dotProduct(a.axis[2]);
}

// Rebuilds the short axes from the long ones, each in the cyclic order that keeps the frame
// right-handed; answers the rebuilt axes' sum, by which a centred frame moves.
NyGeVector3d completeAxes(Axes& a, const std::array<double, 3>& length, double longest, double middle) {
  // normalizeMapperFrame deals with three short axes itself, so the count here is 0, 1 or 2. With
  // 0 nothing changes and the sum is the zero vector.
  std::array<bool, 3> isShort{};
  int shortCount = 0;
  for (int i = 0; i < 3; ++i) shortCount += (isShort[i] = length[i] < kTiny) ? 1 : 0;
  NyGeVector3d rebuilt;
  if (shortCount == 2) {
    // If only axis 1 is long, real is 1, next is 2 and last is 0; last is real cross next, which
    // makes the three right-handed in that cyclic order.
    const int real = isShort[0] ? (isShort[1] ? 2 : 1) : 0;
    const int next = (real + 1) % 3, last = (real + 2) % 3;
    a.axis[next] = a.axis[real].perpVector() * longest;
    a.axis[last] = a.axis[real].crossProduct(a.axis[next]).normal() * longest;
    rebuilt = a.axis[next] + a.axis[last];
  } else if (shortCount == 1) {
    // Lengths 4, 3 and 0 sort to 0, 3, 4, so middle is 3 and the missing third axis becomes 3
    // long, along axis 0 cross axis 1.
    const int flat = isShort[0] ? 0 : (isShort[1] ? 1 : 2);
    a.axis[flat] = a.axis[(flat + 1) % 3].crossProduct(a.axis[(flat + 2) % 3]).normal() * middle;
    rebuilt = a.axis[flat];
  }
  return rebuilt;
}

// Box, cylinder and sphere mappings take their axes in the order of the world axes they follow.
void orderByWorldAxes(Axes& a) {
  const NyGeVector3d first = mostAlignedAxis(NyGeVector3d::kXAxis(), a.axis[0], a.axis[1], a.axis[2]);
  const NyGeVector3d second = mostAlignedAxis(NyGeVector3d::kYAxis(), a.axis[0], a.axis[1], a.axis[2]);
  const NyGeVector3d third = mostAlignedAxis(NyGeVector3d::kZAxis(), a.axis[0], a.axis[1], a.axis[2]);
  // Two world axes that pick the same box axis would duplicate it and lose another, so the order
  // is then left alone. This happens for a box turned 45 degrees about Z, where a tie gives X and
  // Y the same earlier axis.
  if (first.isEqualTo(second) || second.isEqualTo(third) || first.isEqualTo(third)) return;
  a.axis = {first, second, third};
  // An odd order mirrors the frame, and the textures with it: the third axis turns round, and the
  // origin moves to the box's other side so that the box stays where it was.
  if (determinant(a) < 0) {
    // An origin at height 1 with a third axis of 2 spans 1 to 3; it becomes an origin at 3 with an
    // axis of -2, the same span. The origin has to move before the axis is negated.
    a.origin = a.origin + a.axis[2];
    a.axis[2] = -a.axis[2];
  }
}

// Eight corners of a frame's box.
void includeBox(NyDbExtents& box, const NyGeMatrix3d& frame) {
  const Axes a = axesOf(frame);
  // Bit i of the corner number adds axis i: 0 is the origin, 5 (binary 101) adds axes 0 and 2, and
  // 7 is the opposite corner.
  for (int corner = 0; corner < 8; ++corner) {
    NyGePoint3d p = a.origin;
    for (int i = 0; i < 3; ++i) {
      if (corner & (1 << i)) p = p + a.axis[i];
    }
    box.addPoint(p);
  }
}

// Whatever error the first fit gives is dropped; callers see the status of the fallback.
Korb::ErrorStatus fittedFrame(const NyDbEntity* entity, NyGeMatrix3d& fitted) {
  if (fitCoordSystemToEntity(entity, fitted) == Korb::eOk) return Korb::eOk;
  return coordSystemFromExtentsOrRegion(entity, fitted);
}

}  // namespace

Korb::ErrorStatus mapperFrameFromExtents(const NyDbEntity* entity, NyGeMatrix3d& frame) {
  if (entity == nullptr) return Korb::eInvalidInput;
  NyDbExtents extents;
  if (const Korb::ErrorStatus es = entity->getGeomExtents(extents); es != Korb::eOk) return es;
  const NyGeVector3d size = extents.maxPoint() - extents.minPoint();
  // A zero edge would make the matrix singular: extents of 4 by 3 by 0 give axes of 4, 3 and 1.
  const auto sizeOr1 = [](double s) { return s < kTiny ? 1.0 : s; };
  frame = NyGeMatrix3d::alignCoordSys(extents.minPoint(), {sizeOr1(size.x), 0, 0}, {0, sizeOr1(size.y), 0},
                                      {0, 0, sizeOr1(size.z)});
  return Korb::eOk;
}

// Works on a copy and writes the frame only at the end, so after eMismatch the caller still has
// its own.
Korb::ErrorStatus normalizeMapperFrame(NyGeMatrix3d& frame, int projection) {
  // NaN would break the ordering that std::sort relies on and would compare as not short, so it is
  // turned away first.
  if (!isFinite(frame)) return Korb::eMismatch;
  Axes a = axesOf(frame);
  const std::array<double, 3> length = {a.axis[0].length(), a.axis[1].length(), a.axis[2].length()};
  std::array<double, 3> sorted = length;
  std::sort(sorted.begin(), sorted.end());
  const double longest = sorted[2];
  const double middle = sorted[1];
  NyGeVector3d moveBy;
  if (longest < kTiny) {
    // A point gets a unit cube. For a point at (2, 2, 2), the half step below moves the origin of
    // a non-planar frame to (1.5, 1.5, 1.5), which puts the point at the centre.
    a.axis = {NyGeVector3d::kXAxis(), NyGeVector3d::kYAxis(), NyGeVector3d::kZAxis()};
    moveBy = a.axis[0] + a.axis[1] + a.axis[2];
  } else {
    moveBy = completeAxes(a, length, longest, middle);
  }
  const double volume = a.axis[0].length() * a.axis[1].length() * a.axis[2].length();
  // For perpendicular axes the determinant equals the product of the lengths, so this relative
  // bound rejects nearly coplanar axes whatever the box's size. The negated comparison also
  // rejects NaN.
  if (!(std::abs(determinant(a)) > 1e-9 * volume) || !isFinite(frameOf(a))) return Korb::eMismatch;
  if (projection != 1) {
    // Only rebuilt axes count in moveBy: a 4 by 3 rectangle given a third axis of 3 has its origin
    // moved back 1.5 along it, so the object lies in the middle.
    a.origin = a.origin - moveBy * 0.5;
    // Two longest axes of one length leave the order open: it stays.
    if (std::abs(longest - middle) > kTiny) orderByWorldAxes(a);
  }
  frame = frameOf(a);
  return Korb::eOk;
}

// Directions are compared as unit vectors without sign, so an axis pointing against v can win; it
// is answered with its own length and sign.
NyGeVector3d mostAlignedAxis(const NyGeVector3d& v, const NyGeVector3d& a, const NyGeVector3d& b,
                             const NyGeVector3d& c) {
  const NyGeVector3d unit = v.normal();
  const double ca = std::abs(unit.dotProduct(a.normal()));
  const double cb = std::abs(unit.dotProduct(b.normal()));
  const double cc = std::abs(unit.dotProduct(c.normal()));
  if (ca >= cb && ca >= cc) return a;
  return cb >= cc ? b : c;
}

Korb::ErrorStatus accumulateEntityFrame(MappingFrame& frame, const NyDbEntity* entity) {
  if (entity == nullptr) return Korb::eInvalidInput;
  NyGeMatrix3d fitted;
  if (const Korb::ErrorStatus es = fittedFrame(entity, fitted); es != Korb::eOk) return es;
  if (!frame.valid) {
    frame = {fitted, true};
    return Korb::eOk;
  }
  // Widen the frame in its own orientation to hold both boxes.
  NyGeMatrix3d normalized = frame.frame;
  // Projection 1 fills in missing axes without moving the origin or changing the order; a flat
  // frame could not be inverted below.
  if (const Korb::ErrorStatus es = normalizeMapperFrame(normalized, 1); es != Korb::eOk) return es;
  Axes b = axesOf(normalized);
  // Unit axes make the box below measure true lengths along the frame's directions.
  for (NyGeVector3d& axis : b.axis) axis = axis.normal();
  const NyGeMatrix3d base = frameOf(b);
  const NyGeMatrix3d toBase = base.inverse();
  NyDbExtents box;
  // The frame as it was goes in, not the normalized copy, so that made-up axes do not thicken the
  // box.
  includeBox(box, toBase * frame.frame);
  includeBox(box, toBase * fitted);
  NyGeMatrix3d widened;
  coordSystemFromExtents(box, widened);
  frame.frame = base * widened;
  return Korb::eOk;
}

Korb::ErrorStatus accumulateFaceFrame(MappingFrame& frame, const NyDbEntity* entity,
                                      const NyDbSubentId& face) {
  if (const NyDbSubDMesh* mesh = NyDbSubDMesh::cast(entity)) return meshFaceFrame(frame, mesh, face);
  const NyDbMeshEntity* solid = NyDbMeshEntity::cast(entity);
  if (solid == nullptr) return Korb::eNotASolidOrMesh;
  // The face entity is owned here and deleted on return; the frame keeps only the matrix fitted to
  // it.
  const std::unique_ptr<NyDbEntity> faceEntity(solid->subentPtr(face));
  if (!faceEntity) return Korb::eInvalidInput;
  return accumulateEntityFrame(frame, faceEntity.get());
}

Korb::ErrorStatus meshFaceFrame(MappingFrame& frame, const NyDbSubDMesh* mesh, const NyDbSubentId& face) {
  if (mesh == nullptr || face.type() != NyDb::kFaceSubentType) return Korb::eInvalidInput;
  NyGePoint3d planeOrigin;
  NyGeVector3d normal;
  if (const Korb::ErrorStatus es = mesh->getFacePlane(face, planeOrigin, normal); es != Korb::eOk) return es;
  // Answering eOk lets the remaining faces of the selection still be read.
  if (normal.length() < kTiny) return Korb::eOk;
  const NyGeVector3d n = normal.normal();
  const NyGeVector3d u = n.perpVector();
  // The origin stays at the world origin, so this only rotates; u, n cross u and n form a
  // right-handed unit frame.
  const NyGeMatrix3d fromPlane = NyGeMatrix3d::alignCoordSys({}, u, n.crossProduct(u), n);
  const NyGeMatrix3d toPlane = fromPlane.inverse();  // takes the normal onto world +Z
  std::vector<NyDbFullSubentPath> vertices;
  const NyDbFullSubentPath path(mesh->objectId(), face);
  if (const Korb::ErrorStatus es = mesh->getAdjacentSubentPath(path, NyDb::kVertexSubentType, vertices);
      es != Korb::eOk)
    return es;
  // The first vertex seeds the limits; starting from 0 would stretch the rectangle to the plane
  // frame's origin.
  bool first = true;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const NyDbFullSubentPath& vertex : vertices) {
    NyGePoint3d position;
    if (const Korb::ErrorStatus es = mesh->getVertexAt(vertex.subentId(), position); es != Korb::eOk)
      return es;
    const NyGePoint3d p = toPlane * position;
    minX = first ? p.x : std::min(minX, p.x);
    maxX = first ? p.x : std::max(maxX, p.x);
    minY = first ? p.y : std::min(minY, p.y);
    maxY = first ? p.y : std::max(maxY, p.y);
    first = false;
  }
  // The vertices give the rectangle and planeOrigin its height. Limits of 2 to 5 in x and 1 to 3
  // in y give a corner at (2, 1) and edges of 3 and 2; the third axis is the unit normal.
  const NyGePoint3d corner = fromPlane * NyGePoint3d(minX, minY, (toPlane * planeOrigin).z);
  frame = {NyGeMatrix3d::alignCoordSys(corner, fromPlane * NyGeVector3d(maxX - minX, 0, 0),
                                       fromPlane * NyGeVector3d(0, maxY - minY, 0), n),
           true};
  return Korb::eOk;
}

// An empty face list stands for the whole object. After an error the frame may already hold
// earlier items.
Korb::ErrorStatus selectionFrame(const ads_name set, MappingFrame& frame) {
  return walkSelection(set, NyDb::kForRead, [&](NyDbEntity* entity, const std::vector<NyDbSubentId>& faces) {
    if (faces.empty()) return accumulateEntityFrame(frame, entity);
    for (const NyDbSubentId& face : faces) {
      if (const Korb::ErrorStatus es = accumulateFaceFrame(frame, entity, face); es != Korb::eOk) return es;
    }
    return Korb::eOk;
  });
}
