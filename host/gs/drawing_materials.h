#pragma once
// The materials of a render, gathered from the drawing as its meshes name them. An entity's material
// is a material of the drawing, or ByLayer (its layer's material), or ByBlock (the default grey: the
// host draws no block references, so nothing hands a material down); a face's own material overrides
// the entity's, and a face ByLayer takes the entity's layer's. A material that does not open, or none,
// is the default grey (index -1).
//
// A material shows its asset's appearance when it has an asset, else its channels: the diffuse
// colour, the diffuse map's texture (an image, or a procedural texture drawn from its formula) and
// the opacity. An asset converted from a material's channels
// shows the channels it carries. One render material is made for each drawing
// material and tiling that the objects use, since the object's mapper may set the tiling.
#include <map>
#include <tuple>
#include <vector>

#include "host/gs/raycast/render_scene.h"
#include "host/gs/texture_files.h"
#include "host/gs/texture_mapping.h"
#include "hostapi/db/gi_mapper.h"
#include "hostapi/db/object_id.h"

class NyDbDatabase;
class NyDbEntity;

namespace Korb::Gs {

class DrawingMaterials {
 public:
  // The index in materials() of what the entity shows where a face has no material of its own,
  // laid on by the mapper given (the entity's or a face's).
  int forEntity(const NyDbEntity& entity, const NyGiMapper& mapper);
  // The same for a face whose own material is faceMaterial (null: the entity's).
  int forFace(const NyDbEntity& entity, const NyDbObjectId& faceMaterial, const NyGiMapper& mapper);
  std::vector<Render::Material>& materials() { return materials_; }
  // Whether the material of the index has a texture, and the map's own placement of it.
  bool isTextured(int index) const;
  const NyGeMatrix3d& mapTransform(int index) const { return mapTransforms_[size_t(index)]; }

 private:
  using Key = std::tuple<NyDbObjectId, int, int>;  // material, U and V tiling of the object's mapper

  NyDbObjectId resolve(const NyDbEntity& entity, const NyDbObjectId& materialId) const;
  int indexOf(const NyDbObjectId& materialId, const NyGiMapper& mapper, double inchesToUnits);

  std::map<Key, int> indices_;
  std::vector<Render::Material> materials_;
  std::vector<NyGeMatrix3d> mapTransforms_;
  TextureFiles textures_;
};

}  // namespace Korb::Gs
