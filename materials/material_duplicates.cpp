// New drawing materials from copies of assets: a duplicate of a drawing material, of an asset being
// edited from a library, and a library material brought into the drawing to be edited.
#include <memory>

#include "core/static_resource_library.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/material.h"
#include "materials/material_operation_guard.h"
#include "materials/material_service_steps.h"
#include "materials/material_services.h"
#include "materials/material_utilities.h"

namespace {

// The asset the drawing holds for its material of the name, or null.
IAssetInstance* drawingAssetNamed(const std::wstring& name) {
  NyDbObjectId id;
  if (!getWorkingMaterialIdByName(id, name.c_str())) return nullptr;
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
  return material ? material->getTorvMaterialData() : nullptr;
}

// The copy, named after `name` made unique, becomes a new drawing material under a guard.
IAssetInstance* addCopyAsMaterial(std::unique_ptr<IAssetInstance> copy, const std::wstring& name) {
  const MaterialOperationGuard guard;
  if (!guard.locked()) return nullptr;
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  const std::wstring unique = makeUniqueMaterialName(name.c_str(), working);
  copy->setName(unique, assetLanguage());
  if (newDrawingMaterial(working, unique, getLocalizedAssetDescription(copy.get()), copy.get()) == 0)
    return nullptr;
  resetInSceneFilterToAll();
  return drawingAssetNamed(unique);
}

}  // namespace

IAssetInstance* duplicateMaterial(IAssetInstance* asset) {
  std::unique_ptr<IAssetInstance> copy(deepCopyOfAsset(asset));
  if (copy == nullptr) return nullptr;
  const std::wstring name = getLocalizedAssetName(copy.get());
  return addCopyAsMaterial(std::move(copy), name);
}

IAssetInstance* duplicateEditedMaterial(IAssetInstance* asset) {
  auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
  if (asset == nullptr || manager == nullptr || manager->library(asset->libraryFile()) == nullptr)
    return nullptr;
  std::unique_ptr<IAssetInstance> copy(deepCopyOfAsset(asset));
  if (copy == nullptr) return nullptr;
  const std::wstring name = getLocalizedAssetName(asset) + staticResourceLibrary().loadResourceString(41119);
  return addCopyAsMaterial(std::move(copy), name);
}

IAssetInstance* addLibraryMaterialAndEdit(const BrowserItem* item, std::wstring name) {
  if (item == nullptr) return nullptr;
  torvelin::platform::assets::AssetLibrary* library = nullptr;
  IAssetInstance* instance = libraryInstance(*item, library);
  if (instance == nullptr) return nullptr;
  // The system library's own asset is handed over as it is; any other library's is copied first.
  std::unique_ptr<IAssetInstance> copy;
  IAssetInstance* source = instance;
  if (library != nydbGetSystemMatLib()) {
    copy.reset(deepCopyOfAsset(instance));
    source = copy.get();
  }
  if (createDrawingMaterialFromAsset(source, std::move(name)) != 1) return nullptr;
  IAssetInstance* drawn = drawingAssetNamed(source->name(assetLanguage()));
  // The editor palette shows it once there is one; the browser lists all materials again.
  resetInSceneFilterToAll();
  return drawn;
}
