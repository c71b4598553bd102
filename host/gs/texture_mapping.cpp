/*
 * Computes the texture coordinates of triangles in two stages. placementOf first reduces an
 * object's mapper and extents to a world-to-mapping matrix, a projection and the map's own
 * transform; triangleUvs then uses that placement for the triangles of the object. The projections
 * assume a mapping space in which the object fills the unit cube, with round shapes centred on
 * 0.5.
 */
#include "host/gs/texture_mapping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Korb::Gs {
namespace {

// The frame of an object's extents: its smallest corner and its sizes, a flat size counting as 1.
NyGeMatrix3d extentsFrame(const NyDbExtents& extents) {
  if (!extents.isValid()) return {};
  const NyGeVector3d size = extents.maxPoint() - extents.minPoint();
  // A zero size would make the frame singular and impossible to invert. Extents of 4 x 2 x 0 give
  // axes of length 4, 2 and 1.
  const auto side = [](double s) { return s < 1e-6 ? 1.0 : s; };
  return NyGeMatrix3d::alignCoordSys(extents.minPoint(), {side(size.x), 0, 0}, {0, side(size.y), 0},
                                     {0, 0, side(size.z)});
}

enum class Axis { X, Y, Z };

Axis dominant(const NyGeVector3d& n) {
  // Ties go to X before Y and to Y before Z, so equal components always give the same face.
  const double x = std::abs(n.x), y = std::abs(n.y), z = std::abs(n.z);
  if (x >= y && x >= z) return Axis::X;
  return y >= z ? Axis::Y : Axis::Z;
}

// Maps the angle to 0..1: the +X direction gives 0.5 and +Y gives 0.75. The seam, where 0 meets 1,
// lies towards -X.
double turn(double y, double x) {
  return std::atan2(y, x) / (2 * std::numbers::pi) + 0.5;
}

// Corners on both sides of the seam (u near 0 and near 1) are brought to one side.
void closeSeam(std::array<Render::TextureUv, 3>& uvs) {
  // A spread over half a turn is taken as crossing the seam. Corners at 0.95, 0.02 and 0.98 become
  // 0.95, 1.02 and 0.98, so the texture does not run backwards across the triangle.
  const auto [low, high] = std::minmax({uvs[0].u, uvs[1].u, uvs[2].u});
  if (high - low <= 0.5f) return;
  for (Render::TextureUv& uv : uvs) {
    if (uv.u < 0.5f) uv.u += 1;
  }
}

}  // namespace

TexturePlacement placementOf(const NyGiMapper& objectMapper, const NyDbExtents& extents,
                             const NyGeMatrix3d& mapTransform) {
  TexturePlacement placement;
  placement.mapTransform = mapTransform;
  // Leaves the struct's box projection and default matrix in place; the map's transform set above
  // still applies.
  if (objectMapper == NyGiMapper() || objectMapper.transform().isSingular()) return placement;
  placement.projection = objectMapper.projection();
  // The mapper's transform acts first, inside the unit cube, and the extents frame then stretches
  // the result over the object.
  const NyGeMatrix3d world = objectMapper.autoTransform() == NyGiMapper::kObjectFrame
                                 ? extentsFrame(extents) * objectMapper.transform()
                                 : objectMapper.transform();
  placement.worldToMapping = world.isSingular() ? NyGeMatrix3d() : world.inverse();
  return placement;
}

std::array<Render::TextureUv, 3> triangleUvs(const TexturePlacement& placement,
                                             const std::array<NyGePoint3d, 3>& corners) {
  std::array<NyGePoint3d, 3> p;
  for (size_t i = 0; i < 3; ++i) p[i] = placement.worldToMapping * corners[i];
  // The facing is taken in mapping space and once per triangle, so its three corners are projected
  // along the same axis.
  const Axis facing = dominant((p[1] - p[0]).crossProduct(p[2] - p[0]));
  std::array<Render::TextureUv, 3> uvs;
  bool round = false;
  for (size_t i = 0; i < 3; ++i) {
    const NyGePoint3d& q = p[i];
    double u = q.x, v = q.y;
    switch (placement.projection) {
      case NyGiMapper::kPlanar:
        break;
      case NyGiMapper::kBox:
        if (facing == Axis::X) {
          u = q.y;
          v = q.z;
        } else if (facing == Axis::Y) {
          v = q.z;
        }
        break;
      case NyGiMapper::kCylinder:
        // Sides wrap round the vertical axis through (0.5, 0.5); caps keep the flat x and y.
        if (facing != Axis::Z) {
          u = turn(q.y - 0.5, q.x - 0.5);
          v = q.z;
          round = true;
        }
        break;
      case NyGiMapper::kSphere: {
        const double dx = q.x - 0.5, dy = q.y - 0.5, dz = q.z - 0.5;
        u = turn(dy, dx);
        // Latitude runs from 0 at the lower pole through 0.5 at the equator to 1 at the upper
        // pole.
        v = std::atan2(dz, std::hypot(dx, dy)) / std::numbers::pi + 0.5;
        round = true;
        break;
      }
    }
    uvs[i] = {float(u), float(v)};
  }
  // Must come before the map's transform: the half-turn test only holds for raw projection values,
  // not for scaled ones.
  if (round) closeSeam(uvs);
  const NyGeMatrix3d& m = placement.mapTransform;
  for (size_t i = 0; i < 3; ++i) {
    const double u = uvs[i].u, v = uvs[i].v;
    // The solid coordinates take the whole mapping-space point through the map's transform,
    // independent of the projection.
    const NyGePoint3d solid = m * p[i];
    uvs[i] = {float(m(0, 0) * u + m(0, 1) * v + m(0, 3)), float(m(1, 0) * u + m(1, 1) * v + m(1, 3)),
              float(solid.x), float(solid.y), float(solid.z)};
  }
  return uvs;
}

Render::TextureTiling tilingOf(NyGiMapper::Tiling objectTiling, NyGiMapper::Tiling mapTiling) {
  const NyGiMapper::Tiling tiling = objectTiling != NyGiMapper::kInheritTiling ? objectTiling : mapTiling;
  switch (tiling) {
    case NyGiMapper::kCrop:
      return Render::TextureTiling::Crop;
    case NyGiMapper::kClamp:
      return Render::TextureTiling::Clamp;
    case NyGiMapper::kMirror:
      return Render::TextureTiling::Mirror;
    case NyGiMapper::kInheritTiling:
    case NyGiMapper::kTile:
      break;
  }
  return Render::TextureTiling::Tile;
}

}  // namespace Korb::Gs
