/*
 * Builds boxes, frustums and spheres as faceted meshes centred on the origin, and measures a solid
 * from its triangles. Each builder checks write access and sizes first, then lists points and
 * faces of point indices and hands both to setMesh. The faces of a solid have to be wound alike,
 * because the measuring adds signed volumes. The mass properties are those of the facets, not of
 * an ideal curved shape, and take the density as 1, so mass equals volume.
 */
#include "hostapi/db/solid3d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "host/db/symmetric_eigen.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDb3dSolid, NyDbMeshEntity)

NyDb3dSolid::NyDb3dSolid() = default;
NyDb3dSolid::~NyDb3dSolid() = default;

Korb::ErrorStatus NyDb3dSolid::createBox(double xLength, double yLength, double zLength) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  // The test is negated so that a NaN length, which fails every comparison, is refused too; the
  // other builders do the same.
  if (!(xLength > 0.0 && yLength > 0.0 && zLength > 0.0)) return Korb::eInvalidInput;
  const double x = xLength / 2.0;
  const double y = yLength / 2.0;
  const double z = zLength / 2.0;
  const std::vector<NyGePoint3d> corners = {{-x, -y, -z}, {x, -y, -z}, {x, y, -z}, {-x, y, -z},
                                            {-x, -y, z},  {x, -y, z},  {x, y, z},  {-x, y, z}};
  // Each face's vertices run counter-clockwise seen from outside.
  const std::vector<std::vector<int>> faces = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                               {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  return setMesh(corners, faces);
}

Korb::ErrorStatus NyDb3dSolid::createFrustum(double height, double xRadius, double yRadius,
                                             double topXRadius) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!(height > 0.0 && xRadius > 0.0 && yRadius > 0.0 && topXRadius >= 0.0)) return Korb::eInvalidInput;
  constexpr int kSides = 32;
  // One scale serves both axes, so the top keeps the proportions of the base: radii 4 and 2 with a
  // top X radius of 1 give a scale of 0.25 and a top Y radius of 0.5.
  const double topScale = topXRadius / xRadius;
  std::vector<NyGePoint3d> vertices;
  // Level 0 fills indices 0 to 31 and level 1 fills 32 to 63, so a top vertex is its base vertex
  // plus kSides. For a cone the 32 top vertices all fall on the apex.
  for (int level = 0; level < 2; ++level) {
    const double scale = level == 0 ? 1.0 : topScale;
    const double z = level == 0 ? -height / 2 : height / 2;
    for (int i = 0; i < kSides; ++i) {
      const double angle = 2 * std::numbers::pi * i / kSides;
      vertices.push_back({xRadius * scale * std::cos(angle), yRadius * scale * std::sin(angle), z});
    }
  }
  std::vector<int> bottom, top;
  std::vector<std::vector<int>> faces;
  for (int i = 0; i < kSides; ++i) {
    // The bottom runs backwards, 31 down to 0, so that it faces down while the top, counted
    // upwards, faces up.
    bottom.push_back(kSides - 1 - i);
    top.push_back(kSides + i);
    // The last side closes the ring: i = 31 gives next = 0 and the face {31, 0, 32, 63}.
    const int next = (i + 1) % kSides;
    faces.push_back({i, next, kSides + next, kSides + i});
  }
  faces.push_back(bottom);
  // A cone's apex is one point: its top face would span no area.
  if (topXRadius > 0.0) faces.push_back(top);
  return setMesh(vertices, faces);
}

Korb::ErrorStatus NyDb3dSolid::createSphere(double radius) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!(radius > 0.0)) return Korb::eInvalidInput;
  constexpr int kMeridians = 16;
  constexpr int kBands = 8;
  // The south pole is vertex 0 and the north pole vertex 1; the rings between them start at index
  // 2.
  std::vector<NyGePoint3d> vertices = {{0, 0, -radius}, {0, 0, radius}};
  for (int band = 1; band < kBands; ++band) {
    const double latitude = -std::numbers::pi / 2 + std::numbers::pi * band / kBands;
    for (int i = 0; i < kMeridians; ++i) {
      const double longitude = 2 * std::numbers::pi * i / kMeridians;
      vertices.push_back({radius * std::cos(latitude) * std::cos(longitude),
                          radius * std::cos(latitude) * std::sin(longitude), radius * std::sin(latitude)});
    }
  }
  // Bands count from 1 and i wraps around: ring(1, 16) is 2 again, and ring(7, 15) is 2 + 96 + 15
  // = 113, the last of the 114 vertices.
  const auto ring = [](int band, int i) { return 2 + (band - 1) * kMeridians + (i % kMeridians); };
  std::vector<std::vector<int>> faces;
  for (int i = 0; i < kMeridians; ++i) {
    // A triangle joins the pole to the first ring, with i + 1 before i so that it faces outwards;
    // the one at the north pole runs the other way round.
    faces.push_back({0, ring(1, i + 1), ring(1, i)});
    for (int band = 1; band + 1 < kBands; ++band) {
      faces.push_back({ring(band, i), ring(band, i + 1), ring(band + 1, i + 1), ring(band + 1, i)});
    }
    faces.push_back({1, ring(kBands - 1, i), ring(kBands - 1, i + 1)});
  }
  return setMesh(vertices, faces);
}

namespace {

using Matrix3 = std::array<std::array<double, 3>, 3>;

// The volume and the integrals of x, and of x x^T, over the solid, summed over the tetrahedra from
// the origin to each boundary triangle (the divergence theorem).
struct VolumeIntegrals {
  double volume = 0;
  NyGeVector3d first;
  Matrix3 second{};
};

VolumeIntegrals integrate(const std::vector<NyGePoint3d>& vertices,
                          const std::vector<NyDbMeshTriangle>& triangles) {
  VolumeIntegrals sum;
  for (const NyDbMeshTriangle& t : triangles) {
    const NyGeVector3d a = vertices[size_t(t.vertices[0])] - NyGePoint3d::kOrigin();
    const NyGeVector3d b = vertices[size_t(t.vertices[1])] - NyGePoint3d::kOrigin();
    const NyGeVector3d c = vertices[size_t(t.vertices[2])] - NyGePoint3d::kOrigin();
    // The volume is signed: triangles facing away from the origin add and those facing it
    // subtract, so the parts outside the solid cancel, wherever the origin lies.
    const double v = a.dotProduct(b.crossProduct(c)) / 6.0;
    const NyGeVector3d s = a + b + c;
    sum.volume += v;
    // A tetrahedron's centroid is the mean of its four corners; the origin adds nothing, which
    // leaves s / 4.
    sum.first = sum.first + s * (v / 4.0);
    const double pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z}, pc[3] = {c.x, c.y, c.z},
                 ps[3] = {s.x, s.y, s.z};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        // This is the exact second moment of a tetrahedron with one corner at the origin. With the
        // unit axis vectors as the other corners, v is 1/6 and the x x entry is 1/120 * (1 + 1) =
        // 1/60.
        sum.second[i][j] += v / 20.0 * (pa[i] * pa[j] + pb[i] * pb[j] + pc[i] * pc[j] + ps[i] * ps[j]);
      }
    }
  }
  return sum;
}

}  // namespace

Korb::ErrorStatus NyDb3dSolid::getMassProp(double& volume, NyGePoint3d& centroid, double momInertia[3],
                                           double prodInertia[3], double prinMoments[3],
                                           NyGeVector3d prinAxes[3], double radiiGyration[3],
                                           NyDbExtents& extents) const {
  std::vector<NyGePoint3d> vertices;
  getVertices(vertices);
  VolumeIntegrals sum = integrate(vertices, triangles());
  // Below this volume the division for the centroid would mean nothing. The negated test also
  // catches NaN, and no output has been written yet.
  if (!(std::abs(sum.volume) > 1e-12)) return Korb::eDegenerateGeometry;
  const double sign = sum.volume < 0 ? -1.0 : 1.0;  // faces wound inwards
  volume = sum.volume * sign;
  // A mesh wound inwards has every integral negated, so the first and second moments take the same
  // sign as the volume.
  const NyGeVector3d g = sum.first * (sign / volume);
  centroid = NyGePoint3d::kOrigin() + g;
  Matrix3 second = sum.second;
  for (auto& row : second) {
    for (double& value : row) value *= sign;
  }
  // These moments are about the coordinate axes through the origin, not the centroid. A 2 x 2 x 2
  // box has second moments of 8/3, so each moment is 16/3.
  momInertia[0] = second[1][1] + second[2][2];
  momInertia[1] = second[0][0] + second[2][2];
  momInertia[2] = second[0][0] + second[1][1];
  // The products come in the order xy, yz, zx, as plain integrals without the minus sign they have
  // in the inertia tensor.
  prodInertia[0] = second[0][1];
  prodInertia[1] = second[1][2];
  prodInertia[2] = second[2][0];
  for (int i = 0; i < 3; ++i) radiiGyration[i] = std::sqrt(std::max(momInertia[i], 0.0) / volume);
  // The inertia tensor about the centroid: trace(C) I - C, with C the second moments there.
  const double pg[3] = {g.x, g.y, g.z};
  Matrix3 central;
  for (int i = 0; i < 3; ++i) {
    // The parallel axis theorem moves the second moments from the origin to the centroid.
    for (int j = 0; j < 3; ++j) central[i][j] = second[i][j] - volume * pg[i] * pg[j];
  }
  const double trace = central[0][0] + central[1][1] + central[2][2];
  Matrix3 inertia;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) inertia[i][j] = (i == j ? trace : 0.0) - central[i][j];
  }
  std::array<double, 3> values;
  Matrix3 axes;
  Korb::Db::symmetricEigen3(inertia, values, axes);
  for (int i = 0; i < 3; ++i) {
    // The principal moments come in ascending order, and axis i belongs to moment i.
    prinMoments[i] = values[size_t(i)];
    prinAxes[i] = NyGeVector3d(axes[size_t(i)][0], axes[size_t(i)][1], axes[size_t(i)][2]).normal();
  }
  // Everything else is already filled in here, so a failure of the extents still leaves the other
  // results set.
  return getGeomExtents(extents);
}
