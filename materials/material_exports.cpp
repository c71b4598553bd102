/*
 * Serves calls on materials from elsewhere in the host: describing a dragged one, pasting it into
 * a database, editing a catalog tool's properties and copying an asset between drawing materials.
 * A drag is first turned into a MaterialInfo, and both describing and pasting branch on whether it
 * holds an asset or only a browser item. The two calls that write to a drawing prepare their own
 * asset under a unique_ptr and write only while a MaterialOperationGuard reports its lock. Result
 * codes differ: 0 means success for the paste but failure for the copy.
 */
#include "materials/material_exports.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/mtl/ui_core.h"
#include "materials/material_clipboard_record.h"
#include "materials/material_operation_guard.h"
#include "materials/material_service_steps.h"
#include "materials/material_services.h"
#include "materials/material_system.h"
#include "materials/material_tool_property_dialog.h"
#include "materials/material_utilities.h"

namespace {

using torvelin::platform::assets::IAssetInstance;

// Cut to the buffer, always with its zero; nothing at all for a capacity of 0.
void copyCut(const std::wstring& text, wchar_t* buffer, int capacity) {
  if (capacity <= 0) return;
  // One place is kept for the zero: with a capacity of 4, "Steel" becomes "Ste" plus the zero, and
  // a capacity of 1 gives just the zero.
  const size_t count = std::min(text.size(), static_cast<size_t>(capacity - 1));
  std::copy_n(text.data(), count, buffer);
  buffer[count] = L'\0';
}

// The library's own asset of a browser item, or null.
const IAssetInstance* libraryAssetOf(const torvelin::platform::assets::BrowserItem& item) {
  auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
  auto* library = manager != nullptr ? manager->library(item.libraryPath) : nullptr;
  return library != nullptr ? library->findAsset(item.assetId) : nullptr;
}

// The asset a paste makes a material of, owned by the caller, or null.
std::unique_ptr<IAssetInstance> assetToPaste(const Torvelin::MaterialUI::MaterialInfo& info) {
  // A dragged asset belongs to someone else, so a clone is taken; the paste renames what it gets
  // and must not rename the original.
  if (info.asset != nullptr) {
    auto* manager = Torvelin::MaterialUI::MaterialUIManager::Instance();
    return std::unique_ptr<IAssetInstance>(manager != nullptr ? manager->DeepClone(info.asset) : nullptr);
  }
  bool created = false;
  IAssetInstance* asset = getOrCreateAssetFromBrowserItem(info, created, true);
  // Ownership is taken only of an asset this call created. One that already existed comes back as
  // null here, and the paste then answers 3.
  return created && info.item != nullptr ? ownedCreatedAsset(asset, *info.item)
                                         : std::unique_ptr<IAssetInstance>();
}

}  // namespace

unsigned TessaraMaterialClipboardFormat() {
  return materialDragFormatId();
}

int GetTessaraMaterialNameAndDesc(IDataObject* data, wchar_t* name, int nameCapacity, wchar_t* description,
                                  int descriptionCapacity) {
  if (data == nullptr || name == nullptr || description == nullptr) return 3;
  const Torvelin::MaterialUI::MaterialInfo info = getDraggedMaterial(data);
  std::wstring nameText;
  std::wstring descriptionText;
  // A drag with neither asset nor item falls through both branches, so both texts are written
  // empty and the answer is still 0.
  if (info.asset != nullptr) {
    nameText = getLocalizedAssetName(info.asset);
    descriptionText = getLocalizedAssetDescription(info.asset);
  } else if (info.item != nullptr) {
    if (Torvelin::UICore::CoreUIManager::Instance() == nullptr) return 3;
    const IAssetInstance* asset = libraryAssetOf(*info.item);
    nameText = asset != nullptr ? asset->name(assetLanguage()) : info.item->name;
    descriptionText = asset != nullptr ? asset->description() : std::wstring();
  }
  copyCut(nameText, name, nameCapacity);
  copyCut(descriptionText, description, descriptionCapacity);
  return 0;
}

int PasteTessaraMaterialInDB(NyDbObjectId* made, NyDbDatabase* database, IDataObject* data) {
  // Cleared before the other arguments are checked, so that every failure after this leaves the
  // caller with a null id and not an old one.
  if (made != nullptr) *made = NyDbObjectId();
  if (made == nullptr || database == nullptr || data == nullptr) return 3;
  const Torvelin::MaterialUI::MaterialInfo info = getDraggedMaterial(data);
  const MaterialOperationGuard guard;
  if (!guard.locked()) return 3;
  std::unique_ptr<IAssetInstance> asset = assetToPaste(info);
  if (asset == nullptr) return 3;
  // The unique name goes both into the asset and onto the drawing material, so the two agree, and
  // it is the key by which the new id is looked up at the end.
  const std::wstring unique = makeUniqueMaterialName(getLocalizedAssetName(asset.get()).c_str(), database);
  asset->setName(unique, assetLanguage());
  newDrawingMaterial(database, unique, getLocalizedAssetDescription(asset.get()), asset.get());
  // Whether a material stands under the name, not what the making answered, says it was made.
  return getMaterialIdByName(database, *made, unique) ? 0 : 3;
}

int InvokeTessaraMaterialToolPropertiesDialog(NyTcCatalogItem* tool, CWnd* parent) {
  // Declared before the dialog so that it is destroyed after it; the resource switch covers the
  // dialog's whole life.
  const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
  CTMToolPropertyDlg dialog(tool, parent);
  return static_cast<int>(dialog.DoModal());
}

int NyMtCopyMaterialAssetInstance(const wchar_t* newName, const NyDbObjectId* source,
                                  const NyDbObjectId* target) {
  if (newName == nullptr || source == nullptr || target == nullptr) return 0;
  NyDbObjectPointer<NyDbMaterial> from(*source, NyDb::kForRead);
  if (!from) return 0;
  const IAssetInstance* asset = from->getTorvMaterialData();
  // A source without an asset counts as done: the target is not opened and keeps whatever asset it
  // has.
  if (asset == nullptr) return 1;
  ensureMaterialUiInitialized();
  auto* manager = Torvelin::MaterialUI::MaterialUIManager::Instance();
  std::unique_ptr<IAssetInstance> copy(manager != nullptr ? manager->DeepClone(asset) : nullptr);
  if (copy == nullptr) return 0;
  copy->setName(newName, assetLanguage());
  const MaterialOperationGuard guard;
  if (!guard.locked()) return 0;
  NyDbObjectPointer<NyDbMaterial> to(*target, NyDb::kForWrite);
  // If the target cannot be opened or refuses the asset, `copy` still owns the clone and frees it
  // on return.
  if (!to || to->setTorvMaterialData(copy.get(), true) != Korb::eOk) return 0;
  copy.release();  // the target holds it now
  to->setTorvMaterialFlags(2);
  return 1;
}
