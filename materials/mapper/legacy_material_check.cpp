/*
 * Finds out whether the material that an entity or a face really shows is of the legacy type. Each
 * check resolves a material id, opens the material for reading and compares one integer of its
 * extended data. The selection check runs these per entity, or per face where faces were picked,
 * and uses the found status to end the search early.
 */
#include "materials/mapper/legacy_material_check.h"

#include <cstdint>

#include "exchange/material_xdata.h"
#include "hostapi/db/material.h"
#include "hostapi/db/mesh_entity.h"
#include "hostapi/db/open_object.h"
#include "materials/mapper/mapping_writer.h"
#include "materials/mapper/selection_walk.h"

namespace {

constexpr int kLegacyTypeItem = 3;
constexpr int kLegacyTypeGroupCode = 1070;
constexpr std::int32_t kLegacyType = 20;

Korb::ErrorStatus testMaterial(bool& legacy, const NyDbObjectId& id) {
  legacy = false;
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
  if (material.openStatus() != Korb::eOk) return Korb::eOk;
  std::int32_t type = 0;
  // The type counts only when the read succeeded; a material without this item is not legacy.
  legacy = getMaterialXdata(material.object(), kLegacyTypeItem, kLegacyTypeGroupCode, &type, nullptr) == 0 &&
           type == kLegacyType;
  return legacy ? Korb::eLegacyMaterialFound : Korb::eOk;
}

}  // namespace

Korb::ErrorStatus isLegacyMaterialOfEntity(bool& legacy, const NyDbEntity* entity, bool skip) {
  // A skipped entity leaves the flag as the caller set it.
  if (skip) return Korb::eOk;
  if (entity == nullptr) return Korb::eNoEntity;
  return testMaterial(legacy, materialIdOfEntity(entity));
}

Korb::ErrorStatus isLegacyMaterialOfFace(bool& legacy, const NyDbEntity* entity, const NyDbSubentId& face) {
  const NyDbMeshEntity* mesh = NyDbMeshEntity::cast(entity);
  if (mesh == nullptr) return Korb::eNotASolidOrMesh;
  NyDbObjectId id;
  if (mesh->getSubentMaterial(face, id) != Korb::eOk) return Korb::eOk;
  // A face without a material of its own shows the entity's, so that one is tested instead.
  return testMaterial(legacy, id.isNull() ? materialIdOfEntity(entity) : id);
}

Korb::ErrorStatus hasLegacyMaterialInSelection(const ads_name set, bool& legacy) {
  legacy = false;
  return walkSelection(set, NyDb::kForRead, [&](NyDbEntity* entity, const std::vector<NyDbSubentId>& faces) {
    // No listed faces means the whole entity was selected.
    if (faces.empty()) return isLegacyMaterialOfEntity(legacy, entity, false);
    for (const NyDbSubentId& face : faces) {
      if (const Korb::ErrorStatus es = isLegacyMaterialOfFace(legacy, entity, face); es != Korb::eOk)
        return es;
    }
    return Korb::eOk;
  });
}
