#pragma once
// Texture coordinates from mappers: where an object's (or face's) mapper puts the mapping space in
// the world, how its projection lays the unit square or cube onto the triangle, and how the map's
// own mapper then moves and scales the texture (see NyGiMapper).
#include <array>

#include "host/gs/raycast/render_scene.h"
#include "hostapi/db/extents.h"
#include "hostapi/db/gi_mapper.h"

namespace Korb::Gs {

struct TexturePlacement {
  NyGiMapper::Projection projection = NyGiMapper::kBox;
  NyGeMatrix3d worldToMapping;  // world points into the mapping space
  NyGeMatrix3d mapTransform;    // the map's own: (u, v) of the projection into texture coordinates
};

// The placement of an object's mapper. One kept in the object's frame (kObjectFrame) is placed by
// the extents; the default mapper (no mapping given) is a box mapping of world units at the origin,
// so that a texture repeats once per drawing unit unless its map scales it. A singular transform
// counts as the default.
TexturePlacement placementOf(const NyGiMapper& objectMapper, const NyDbExtents& extents,
                             const NyGeMatrix3d& mapTransform);

// The texture coordinates of a triangle's corners; round projections keep a triangle on one side
// of their seam.
std::array<Render::TextureUv, 3> triangleUvs(const TexturePlacement& placement,
                                             const std::array<NyGePoint3d, 3>& corners);

// The tiling a texture takes on an object: the object mapper's, else the map's, else repeat.
Render::TextureTiling tilingOf(NyGiMapper::Tiling objectTiling, NyGiMapper::Tiling mapTiling);

}  // namespace Korb::Gs
