#include "host/gs/drawing_materials.h"

#include "hostapi/db/database.h"
#include "hostapi/db/entity.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"

namespace Korb::Gs {

Render::Material renderMaterialOf(const NyDbObjectId& materialId, bool& found) {
  Render::Material material;
  NyDbObjectPointer<NyDbMaterial> opened(materialId, NyDb::kForRead);
  found = opened.openStatus() == Korb::eOk;
  if (found && opened->diffuseColor().isByColor()) {
    const NyCmEntityColor colour = opened->diffuseColor();
    material.diffuse = {colour.red() / 255.0f, colour.green() / 255.0f, colour.blue() / 255.0f};
  }
  return material;
}

NyDbObjectId DrawingMaterials::resolve(const NyDbEntity& entity, const NyDbObjectId& materialId) const {
  const NyDbDatabase* database = entity.database();
  if (database == nullptr || materialId.isNull() || materialId == database->byBlockMaterial()) return {};
  if (materialId != database->byLayerMaterial()) return materialId;
  NyDbObjectPointer<NyDbLayerTableRecord> layer(entity.layerId(), NyDb::kForRead);
  if (layer.openStatus() != Korb::eOk) return {};
  const NyDbObjectId layerMaterial = layer->materialId();
  const bool reserved =
      layerMaterial == database->byLayerMaterial() || layerMaterial == database->byBlockMaterial();
  return reserved ? NyDbObjectId() : layerMaterial;
}

int DrawingMaterials::indexOf(const NyDbObjectId& materialId) {
  if (materialId.isNull()) return -1;
  if (const auto known = indices_.find(materialId); known != indices_.end()) return known->second;
  bool found = false;
  const Render::Material material = renderMaterialOf(materialId, found);
  int index = -1;
  if (found) {
    index = int(materials_.size());
    materials_.push_back(material);
  }
  indices_.emplace(materialId, index);
  return index;
}

int DrawingMaterials::forEntity(const NyDbEntity& entity) {
  return indexOf(resolve(entity, entity.materialId()));
}

int DrawingMaterials::forFace(const NyDbEntity& entity, const NyDbObjectId& faceMaterial) {
  return faceMaterial.isNull() ? forEntity(entity) : indexOf(resolve(entity, faceMaterial));
}

}  // namespace Korb::Gs
