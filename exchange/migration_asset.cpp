/*
 * Makes a new asset in the run's library out of an already converted one. The run state must hold
 * a library first. The asset's definition is created again under a fresh id, an editable copy
 * takes the properties, the name and the group, and setAsset puts that copy back under the next
 * number before the library is stored.
 */
#include "exchange/migration_asset.h"

#include "exchange/migration_names.h"
#include "exchange/migration_run_state.h"
#include "hostapi/com/guid.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/mtl/material_ui.h"
#include "hostapi/mtl/ui_core.h"

using torvelin::platform::assets::AssetLibrary;
using torvelin::platform::assets::IAssetInstance;

namespace {

bool newAssetId(std::wstring& id) {
  GUID guid{};
  wchar_t text[kGuidTextCapacity] = {};
  if (FAILED(CoCreateGuid(&guid)) || StringFromGUID2(guid, text, kGuidTextCapacity) == 0) return false;
  id = text;
  return true;
}

// Falls back to the same locale as findIndexedNameNoCase, so the group name is added in the locale
// it was looked up in.
std::wstring currentLocale() {
  const auto* core = Torvelin::UICore::CoreUIManager::Instance();
  return core != nullptr ? core->GetCurrentLocaleThreeLetterISOLanguageName() : L"enu";
}

}  // namespace

IAssetInstance* createAssetFromConvertedMaterial(const IAssetInstance* asset, const std::wstring& groupName,
                                                 const std::wstring& materialName) {
  AssetLibrary* library = migrationRunState().library;
  auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
  const auto* definition = asset != nullptr ? asset->definition() : nullptr;
  std::wstring id;
  if (library == nullptr || manager == nullptr || definition == nullptr || !newAssetId(id)) return nullptr;
  if (library->createAssetFromDefinition(*definition, id) == nullptr) return nullptr;
  IAssetInstance* made = library->findAsset(id);
  std::unique_ptr<IAssetInstance> editable = library->getEditable(made);
  if (editable == nullptr) return nullptr;
  Torvelin::MaterialUI::MaterialUIManager::CopyProperties(editable.get(), asset);
  editable->setName(materialName);
  editable->removeAllIndexedNames();
  if (!groupName.empty() && findIndexedNameNoCase(editable.get(), groupName) < 0) {
    editable->addIndexedName(groupName, currentLocale());
  }
  // One above the number of the new asset's own definition: a definition numbered 1 is put back as
  // 2.
  const int number = made->definition()->number + 1;
  if (!library->setAsset(*editable, number)) return nullptr;
  // Looked up again after setAsset, so the caller gets the asset as the library now holds it.
  IAssetInstance* kept = library->findAssetByDefinitionId(id);
  std::wstring error;
  if (kept == nullptr || !manager->storeLibrary(library, error)) return nullptr;
  return kept;
}
