/*
 * Keeps a flat region as a mesh with a single face and measures it. setLoop() accepts points only
 * if they enclose an area and lie in one plane, then stores them as that face. getNormal() works
 * the normal out again from the stored face, and getPlane() and getAreaProp() both start with it,
 * so they fail when there is not exactly one face. The area properties come from projecting the
 * loop onto the caller's axes and summing over its edges.
 */
#include "hostapi/db/region.h"

#include <algorithm>
#include <cmath>

#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbRegion, NyDbMeshEntity)

NyDbRegion::NyDbRegion() = default;
NyDbRegion::~NyDbRegion() = default;

namespace {

constexpr double kPlanarTolerance = 1e-9;

// Newell's normal of a loop: twice its area times the unit normal.
NyGeVector3d newellNormal(const std::vector<NyGePoint3d>& loop) {
  NyGeVector3d n;
  for (size_t i = 0; i < loop.size(); ++i) {
    const NyGePoint3d& a = loop[i];
    // The last point pairs with the first, so callers need not repeat the first point at the end.
    const NyGePoint3d& b = loop[(i + 1) % loop.size()];
    // A unit square run counterclockwise in the XY plane sums to (0, 0, 2); run clockwise, it
    // gives (0, 0, -2).
    n = n + NyGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  return n;
}

// The diagonal of the bounding box, used to scale the tolerances to the loop; 0 for an empty loop.
double loopSize(const std::vector<NyGePoint3d>& loop) {
  NyDbExtents extents;
  for (const NyGePoint3d& p : loop) extents.addPoint(p);
  return extents.isValid() ? extents.minPoint().distanceTo(extents.maxPoint()) : 0.0;
}

}  // namespace

Korb::ErrorStatus NyDbRegion::setLoop(const std::vector<NyGePoint3d>& loop) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (loop.size() < 3) return Korb::eInvalidInput;
  const NyGeVector3d n = newellNormal(loop);
  const double size = loopSize(loop);
  // The normal's length is an area, so the limit grows with the square of the size: a loop of size
  // 10 needs more than 1e-7. Points on one line fail. The negated comparison also turns away a
  // NaN, for which every ordering test is false.
  if (!(n.length() > kPlanarTolerance * size * size)) return Korb::eInvalidInput;
  const NyGeVector3d unit = n.normal();
  for (const NyGePoint3d& p : loop) {
    // The distance of the point from the plane through the first point. The limit follows the
    // size, 1e-7 for a loop of size 100, but does not fall below 1e-9 for small loops.
    if (std::abs((p - loop[0]).dotProduct(unit)) > kPlanarTolerance * std::max(size, 1.0))
      return Korb::eInvalidInput;
  }
  std::vector<int> face(loop.size());
  // The face lists the points in the order given, so the loop's direction decides which way the
  // normal points.
  for (size_t i = 0; i < loop.size(); ++i) face[i] = int(i);
  return setMesh(loop, {face});
}

Korb::ErrorStatus NyDbRegion::getNormal(NyGeVector3d& normal) const {
  std::vector<NyGePoint3d> loop;
  // The region's only face is asked for as number 1.
  if (numFaces() != 1 || getFaceVertices(NyDbSubentId(NyDb::kFaceSubentType, 1), loop) != Korb::eOk) {
    return Korb::eDegenerateGeometry;
  }
  normal = newellNormal(loop).normal();
  return normal.length() > 0 ? Korb::eOk : Korb::eDegenerateGeometry;
}

Korb::ErrorStatus NyDbRegion::getPlane(NyGePoint3d& origin, NyGeVector3d& uAxis, NyGeVector3d& vAxis) const {
  NyGeVector3d normal;
  if (const Korb::ErrorStatus es = getNormal(normal); es != Korb::eOk) return es;
  std::vector<NyGePoint3d> loop;
  // The status can be passed over because getNormal() has just read the same face; loop[0] depends
  // on that.
  getFaceVertices(NyDbSubentId(NyDb::kFaceSubentType, 1), loop);
  origin = loop[0];
  uAxis = normal.perpVector();
  // In this order u, v and the normal form a right-handed set.
  vAxis = normal.crossProduct(uAxis).normal();
  return Korb::eOk;
}

// Centroid, extents and the moments about the axes are measured in the plane from the given
// origin, along the normalized axes; the principal moments are about the centroid.
Korb::ErrorStatus NyDbRegion::getAreaProp(const NyGePoint3d& origin, const NyGeVector3d& xAxis,
                                          const NyGeVector3d& yAxis, double& perimeter, double& area,
                                          NyGePoint2d& centroid, double momInertia[2], double& prodInertia,
                                          double prinMoments[2], NyGeVector2d prinAxes[2],
                                          double radiiGyration[2], NyGePoint2d& extentsLow,
                                          NyGePoint2d& extentsHigh) const {
  NyGeVector3d normal;
  if (const Korb::ErrorStatus es = getNormal(normal); es != Korb::eOk) return es;
  const NyGeVector3d x = xAxis.normal(), y = yAxis.normal();
  // The axes must have a direction, lie in the region's plane and be perpendicular to each other.
  // Otherwise the projection would distort lengths and areas.
  if (x.length() == 0 || y.length() == 0 || std::abs(x.dotProduct(normal)) > 1e-9 ||
      std::abs(y.dotProduct(normal)) > 1e-9 || std::abs(x.dotProduct(y)) > 1e-9) {
    return Korb::eInvalidInput;
  }
  std::vector<NyGePoint3d> loop;
  getFaceVertices(NyDbSubentId(NyDb::kFaceSubentType, 1), loop);
  std::vector<NyGePoint2d> points;
  for (const NyGePoint3d& p : loop)
    points.emplace_back((p - origin).dotProduct(x), (p - origin).dotProduct(y));
  // Green's theorem over the polygon: signed area, first and second moments.
  double a = 0, cx = 0, cy = 0, ixx = 0, iyy = 0, ixy = 0;
  perimeter = 0;
  // Starting from a real point rather than from zero keeps the origin out of the extents when the
  // region lies away from it.
  extentsLow = extentsHigh = points[0];
  for (size_t i = 0; i < points.size(); ++i) {
    const NyGePoint2d& p = points[i];
    const NyGePoint2d& q = points[(i + 1) % points.size()];
    // Twice the signed area of the triangle from the origin to this edge. Each sum carries a
    // constant factor, removed after the loop by 2, 6, 12 or 24. A unit square with a corner at
    // the origin gives a = 2, cx = 3 and ixx = 4, hence area 1, centroid x 0.5 and moment 1/3.
    const double cross = p.x * q.y - q.x * p.y;
    a += cross;
    cx += (p.x + q.x) * cross;
    cy += (p.y + q.y) * cross;
    ixx += (p.y * p.y + p.y * q.y + q.y * q.y) * cross;
    iyy += (p.x * p.x + p.x * q.x + q.x * q.x) * cross;
    ixy += (p.x * q.y + 2 * p.x * p.y + 2 * q.x * q.y + q.x * p.y) * cross;
    perimeter += std::hypot(q.x - p.x, q.y - p.y);
    extentsLow = {std::min(extentsLow.x, p.x), std::min(extentsLow.y, p.y)};
    extentsHigh = {std::max(extentsHigh.x, p.x), std::max(extentsHigh.y, p.y)};
  }
  const double sign = a < 0 ? -1.0 : 1.0;  // a loop that runs clockwise in these axes
  // The sign is applied to each sum, so the direction of the loop does not affect the results.
  area = a * sign / 2;
  centroid = {cx * sign / (6 * area), cy * sign / (6 * area)};
  momInertia[0] = ixx * sign / 12;  // about the x axis: the integral of y squared
  momInertia[1] = iyy * sign / 12;
  prodInertia = ixy * sign / 24;
  // The maximum keeps a slightly negative rounding result out of the square root.
  for (int i = 0; i < 2; ++i) radiiGyration[i] = std::sqrt(std::max(momInertia[i], 0.0) / area);
  // About the centroid: the 2 x 2 tensor [[Ix, -Pxy], [-Pxy, Iy]] and its eigenvectors.
  const double ix = momInertia[0] - area * centroid.y * centroid.y;
  // Parallel axis theorem: the moment about the centroid is the one about the origin less area
  // times distance squared. For the unit square, 1/3 - 1/4 = 1/12.
  const double iy = momInertia[1] - area * centroid.x * centroid.x;
  const double pxy = prodInertia - area * centroid.x * centroid.y;
  // The eigenvalues of a symmetric 2 x 2 tensor lie at equal distance on either side of the mean
  // of its diagonal.
  const double mean = (ix + iy) / 2, radius = std::hypot((ix - iy) / 2, pxy);
  prinMoments[0] = mean - radius;
  prinMoments[1] = mean + radius;
  const double angle = 0.5 * std::atan2(-2 * pxy, ix - iy);  // the axis of the larger moment
  // Each axis has the index of its moment, the smaller one first. When both moments are equal and
  // pxy is zero, the angle is 0 and the larger is put on the x axis.
  prinAxes[1] = {std::cos(angle), std::sin(angle)};
  prinAxes[0] = {-std::sin(angle), std::cos(angle)};
  return Korb::eOk;
}
