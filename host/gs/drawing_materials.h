#pragma once
// The materials of a render, gathered from the drawing as its meshes name them. An entity's material
// is a material of the drawing, or ByLayer (its layer's material), or ByBlock (the default grey: the
// host draws no block references, so nothing hands a material down); a face's own material overrides
// the entity's, and a face ByLayer takes the entity's layer's. A material that does not open, or none,
// is the default grey (index -1).
#include <unordered_map>
#include <vector>

#include "host/gs/raycast/render_scene.h"
#include "hostapi/db/object_id.h"

class NyDbDatabase;
class NyDbEntity;

namespace Korb::Gs {

class DrawingMaterials {
 public:
  // The index in materials() of what the entity shows where a face has no material of its own.
  int forEntity(const NyDbEntity& entity);
  // The same for a face whose own material is faceMaterial (null: the entity's).
  int forFace(const NyDbEntity& entity, const NyDbObjectId& faceMaterial);
  std::vector<Render::Material>& materials() { return materials_; }

 private:
  NyDbObjectId resolve(const NyDbEntity& entity, const NyDbObjectId& materialId) const;
  int indexOf(const NyDbObjectId& materialId);

  std::unordered_map<NyDbObjectId, int> indices_;
  std::vector<Render::Material> materials_;
};

// A drawing material as the renderer shades it: its diffuse colour (grey for a colour that is not a
// true colour).
Render::Material renderMaterialOf(const NyDbObjectId& materialId, bool& found);

}  // namespace Korb::Gs
