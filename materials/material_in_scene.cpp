// The browser's in-scene list filled by filter, and the objects that use a material selected.
#include <unordered_set>
#include <vector>

#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/material.h"
#include "hostapi/db/mesh_entity.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/db/sub_d_mesh.h"
#include "hostapi/ed/data_item_collection.h"
#include "hostapi/ed/display.h"
#include "hostapi/ed/print.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/win/text.h"
#include "materials/material_palettes_command.h"
#include "materials/material_service_steps.h"
#include "materials/material_services.h"
#include "materials/material_utilities.h"

namespace {

using MaterialSet = std::unordered_set<NyDbObjectId>;

// The faces' own materials of a 3D solid or a sub-D mesh; none for any other entity.
std::vector<NyDbObjectId> faceMaterialsOf(const NyDbEntity* entity) {
  std::vector<NyDbObjectId> materials;
  const auto* mesh = NyDbMeshEntity::cast(entity);
  // Being a mesh entity is not enough: the entity must also be a solid or a sub-D mesh, or the
  // list stays empty.
  if (mesh == nullptr || (NyDb3dSolid::cast(entity) == nullptr && NyDbSubDMesh::cast(entity) == nullptr))
    return materials;
  // Faces are numbered from 1, so the last index equals numFaces(). A face whose material cannot
  // be read is skipped, and a material on several faces is listed several times.
  for (int i = 1; i <= mesh->numFaces(); ++i) {
    NyDbObjectId material;
    if (mesh->getSubentMaterial(NyDbSubentId(NyDb::kFaceSubentType, i), material) == Korb::eOk)
      materials.push_back(material);
  }
  return materials;
}

// What the selected objects carry, themselves or on a face; objects that cannot be opened give none.
MaterialSet materialsOfSelectedItems() {
  MaterialSet used;
  const NyDiDataItemCollection* selected = nydiGetKnownCollection(NYDI_SELECTED_ITEMS_COLLECTION);
  if (selected == nullptr) return used;
  for (const NyDbObjectId& id : selected->items()) {
    NyDbObjectPointer<NyDbEntity> entity(id, NyDb::kForRead);
    if (!entity) continue;
    // The object's own material counts even if all its faces override it.
    used.insert(entity->materialId());
    for (const NyDbObjectId& material : faceMaterialsOf(entity.object())) used.insert(material);
  }
  return used;
}

struct Listed {
  NyDbObjectId id;
  IAssetInstance* asset;
};

// The drawing's materials but ByBlock and ByLayer, with their assets (null without one).
std::vector<Listed> listableMaterials(NyDbDatabase* database) {
  std::vector<Listed> listed;
  forEachMaterial(database, [&](const NyDbObjectId& id) {
    if (id == database->byBlockMaterial() || id == database->byLayerMaterial()) return true;
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
    // Materials without an asset are kept in the list, so the filter still sees them; they are
    // dropped only when the receiver is filled.
    if (material) listed.push_back({id, material->getTorvMaterialData()});
    return true;
  });
  return listed;
}

// Which of them pass the filter. The used and unused ones are asked about in one question, so
// that the drawing is not searched once a material.
std::vector<bool> passingFilter(const std::vector<Listed>& listed, int filter) {
  // The flags run parallel to `listed`, index for index. They start true, so a filter other than
  // the three tested below lets everything through.
  std::vector<bool> keep(listed.size(), true);
  if (filter == kInSceneUsed || filter == kInSceneUnused) {
    std::vector<NyDbObjectId> ids;
    for (const Listed& entry : listed) ids.push_back(entry.id);
    std::vector<int> used;
    markMaterialsInUse(ids, used);
    // Keeps an entry when its use matches what was asked: with kInSceneUnused, a count of 0 gives
    // false == false, so it is kept, while a count of 1 gives true == false and it is left out.
    for (std::size_t i = 0; i < listed.size(); ++i) keep[i] = (used[i] != 0) == (filter == kInSceneUsed);
  } else if (filter == kInSceneSelected) {
    // The selection is gathered once into a set, so each material needs just one lookup. With
    // nothing selected the set is empty and no material passes.
    const MaterialSet used = materialsOfSelectedItems();
    for (std::size_t i = 0; i < listed.size(); ++i) keep[i] = used.contains(listed[i].id);
  }
  return keep;
}

}  // namespace

// Fills the receiver with the working database's materials that pass the filter. False means there
// was no database, receiver or readable material dictionary; a filter that matches nothing still
// returns true.
bool filterInSceneMaterials(Torvelin::MaterialUI::InSceneMaterialsSink* receiver, int filterCommandId) {
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  if (database == nullptr || receiver == nullptr) return false;
  NyDbObjectPointer<NyDbDictionary> dictionary(database->materialDictionaryId(), NyDb::kForRead);
  if (!dictionary) return false;
  const std::vector<Listed> listed = listableMaterials(database);
  const std::vector<bool> keep = passingFilter(listed, filterCommandId);
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (!keep[i] || listed[i].asset == nullptr) continue;
    // The second argument is the asset's address as text, so it identifies the material only while
    // that asset object lives.
    receiver->AddMaterial(listed[i].asset, Korb::formatText(L"%p", static_cast<void*>(listed[i].asset)));
  }
  return true;
}

// Looks at faces only; a material set on the entity itself is not found here.
bool materialUsedByEntityFaces(const NyDbEntity* entity, const NyDbObjectId& materialId) {
  for (const NyDbObjectId& material : faceMaterialsOf(entity)) {
    if (material == materialId) return true;
  }
  return false;
}

// Does nothing while the palettes command object does not exist.
void resetInSceneFilterToAll() {
  if (materialPalettesCommand != nullptr) materialPalettesCommand->checkInSceneFilter(kInSceneAll);
}

// Replaces the current selection with the objects using the asset's material, found by its drawing
// name. When none use it, the selection is not set and a message naming the material is printed
// instead. The result is false only for a null asset, so true does not mean that anything was
// selected.
bool selectObjectsWithMaterial(IAssetInstance* asset) {
  if (asset == nullptr) return false;
  cancelRunningCommand();
  const std::wstring name = drawingMaterialNameOfAsset(asset);
  std::vector<NyDbObjectId> objects;
  collectEntitiesUsingMaterial(objects, name);
  if (!objects.empty()) {
    ads_name set{};
    // With no entity and no set given, this call makes the empty set that the loop then adds to.
    nyedSSAdd(nullptr, nullptr, set);
    for (const NyDbObjectId& id : objects) {
      ads_name entity{};
      // An object whose id yields no entity name is left out, and the others are still selected.
      if (nydbGetAdsName(entity, id) == 0) nyedSSAdd(entity, set, set);
    }
    nyedSSSetFirst(set, nullptr);
    // The set was made here, so it is freed here, but only after it has been handed over as the
    // selection.
    nyedSSFree(set);
    nyedUpdateDisplay();
  } else {
    const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
    nyutPrintf(staticResourceLibrary().loadResourceString(1309).c_str(), name.c_str());
    nyedPostCommandPrompt();
  }
  focusCommandLineThenView();
  return true;
}
