/*
 * Ties library assets to the drawing's materials and carries out the user's operations on them. A
 * drawing material is recognised by the asset object it holds, compared by pointer, so rename,
 * delete, commit and the converted-mark functions first look up its id through
 * drawingMaterialIdOfAsset. Writes to the drawing happen under a MaterialOperationGuard and are
 * given up when it is not locked. Delete, purge, assign and commit cancel a running command before
 * they act. A commit ends by starting the one display timer the file keeps.
 */
#include "materials/material_services.h"

#include <algorithm>
#include <cwctype>
#include <vector>

#include "core/dovrane.h"
#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "hostapi/com/co_create.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/reserved_strings.h"
#include "hostapi/ed/display.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/print.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/mtl/material_tool.h"
#include "hostapi/mtl/ui_core.h"
#include "hostapi/win/text.h"
#include "materials/material_operation_guard.h"
#include "materials/material_reactors.h"
#include "materials/material_service_steps.h"
#include "materials/material_system.h"
#include "materials/material_utilities.h"

namespace {

using torvelin::platform::assets::AssetLibrary;
using torvelin::platform::assets::GetIAssetLibraryManager;

std::wstring loadString(unsigned id) {
  return staticResourceLibrary().loadResourceString(id);
}

void showInvalidName() {
  const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
  MessageBoxW(nullptr, loadString(5040).c_str(), loadString(1209).c_str(), MB_OK | MB_ICONWARNING);
}

// The material's own id does not count as taken, so "Oak" can become "OAK". The reserved Global
// name is refused to other materials even when the lookup by name finds nothing.
bool nameIsTaken(const std::wstring& name, const NyDbObjectId& own) {
  NyDbObjectId taken;
  if (getWorkingMaterialIdByName(taken, name.c_str()) && taken != own) return true;
  const wchar_t* global = nydbGetReservedString(NyDb::kGlobal, true);
  return global != nullptr && Korb::equalsNoCase(name, global) &&
         !(own == nydbHostApplicationServices()->workingDatabase()->globalMaterial());
}

// Runs under the caller's guard. The asset gets its name first, so the data stored in the material
// already carries it. Flags 6 then keep findDrawingMaterialForAsset from matching the renamed
// material to its library original.
int writeNewName(IAssetInstance* asset, const NyDbObjectId& id, const std::wstring& given,
                 const std::wstring& name) {
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
  if (!material) return 0;
  asset->setName(given, assetLanguage());
  if (material->setName(name.c_str()) != Korb::eOk) return 0;
  if (material->setTorvMaterialData(asset, true) != Korb::eOk) return 0;
  return material->setTorvMaterialFlags(6) == Korb::eOk ? 1 : 0;
}

UINT_PTR refreshTimerId = 0;

void onRedrawTimer(HWND /*window*/, UINT /*message*/, UINT_PTR id, DWORD /*time*/) {
  // A Windows timer repeats until it is killed, so the first tick ends it. Clearing the id makes
  // pendingRefreshTimer report that nothing is pending.
  KillTimer(nullptr, id);
  refreshTimerId = 0;
  nyedUpdateDisplay();
}

// Without a window SetTimer ignores the id passed and returns a new one, which has to be kept for
// the kill. Commits at 0, 100 and 150 ms leave one refresh, due at about 350 ms.
void startDisplayRefresh() {
  if (refreshTimerId != 0) KillTimer(nullptr, refreshTimerId);
  refreshTimerId = SetTimer(nullptr, 0, 200, onRedrawTimer);
}

// Opens the asset's drawing material for write under a guard and hands it on; false when either fails.
template <class Change>
bool changeMaterialOfAsset(IAssetInstance* asset, Change change) {
  NyDbObjectId id;
  if (!drawingMaterialIdOfAsset(asset, id)) return false;
  const MaterialOperationGuard guard;
  if (!guard.locked()) return false;
  // Declared after the guard, so the material is closed before the guard is released.
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
  return material && change(*material.object());
}

}  // namespace

// Without the UI core the answer is empty, although assetLanguage alone would fall back to "eng".
std::wstring getLocalizedAssetName(const IAssetInstance* asset) {
  if (asset == nullptr || Torvelin::UICore::CoreUIManager::Instance() == nullptr) return {};
  return asset->name(assetLanguage());
}

std::wstring getLocalizedAssetDescription(const IAssetInstance* asset) {
  if (asset == nullptr || Torvelin::UICore::CoreUIManager::Instance() == nullptr) return {};
  return asset->description();
}

IAssetInstance* findDrawingMaterialForAsset(const BrowserItem* item) {
  if (item == nullptr) return nullptr;
  AssetLibrary* library = nullptr;
  const IAssetInstance* instance = libraryInstance(*item, library);
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  if (instance == nullptr || database == nullptr) return nullptr;
  IAssetInstance* found = nullptr;
  // Answering true goes on to the next material, and the first match in dictionary order ends the
  // walk. The comparison is by content here, since the drawing may hold a copy and not the
  // library's object.
  forEachMaterial(database, [&](const NyDbObjectId& id) {
    if (isReservedMaterial(database, id)) return true;
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
    if (!material || material->getTorvMaterialData() == nullptr) return true;
    if (material->getTorvMaterialFlags() != 6 && material->getTorvMaterialData()->isEqual(*instance))
      found = material->getTorvMaterialData();
    return found == nullptr;
  });
  return found;
}

// The sources are tried in order, and created is true only for the last. Even then the result may
// be the system library's own object, so a caller that wants to keep or rename it passes it
// through ownedCreatedAsset. With skipMatching a material already in the drawing is not reused.
IAssetInstance* getOrCreateAssetFromBrowserItem(const Torvelin::MaterialUI::MaterialInfo& info, bool& created,
                                                bool skipMatching) {
  created = false;
  if (info.asset != nullptr) return info.asset;
  if (info.item == nullptr) return nullptr;
  if (!skipMatching) {
    if (IAssetInstance* matched = findDrawingMaterialForAsset(info.item)) return matched;
  }
  IAssetInstance* asset = assetForDrawing(*info.item);
  created = asset != nullptr;
  return asset;
}

// The asset is renamed in place to the unique name, so that asset and material agree. Do not pass
// an asset that must keep its name, such as the system library's own.
int createDrawingMaterialFromAsset(IAssetInstance* asset, std::wstring name) {
  if (asset == nullptr) return 0;
  const MaterialOperationGuard guard;
  if (!guard.locked()) return 0;
  if (name.empty()) name = trimmedName(getLocalizedAssetName(asset));
  const std::wstring description = getLocalizedAssetDescription(asset);
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  name = makeUniqueMaterialName(name.c_str(), working);
  asset->setName(name, assetLanguage());
  return newDrawingMaterial(working, name, description, asset);
}

// The id is written only on a match and otherwise keeps its value. The reserved materials are not
// skipped here, so the Global material can be found by its asset too.
bool drawingMaterialIdOfAsset(const IAssetInstance* asset, NyDbObjectId& id) {
  bool found = false;
  if (asset == nullptr) return false;
  forEachMaterial(nydbHostApplicationServices()->workingDatabase(), [&](const NyDbObjectId& candidate) {
    NyDbObjectPointer<NyDbMaterial> material(candidate, NyDb::kForRead);
    found = material && material->getTorvMaterialData() == asset;
    if (found) id = candidate;
    return !found;
  });
  return found;
}

std::wstring drawingMaterialNameOfAsset(const IAssetInstance* asset) {
  NyDbObjectId id;
  if (!drawingMaterialIdOfAsset(asset, id)) return {};
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
  return material ? material->name() : std::wstring();
}

int renameDrawingMaterial(IAssetInstance* asset, std::wstring newName) {
  if (asset == nullptr) return 0;
  const std::wstring name = trimmedName(newName);
  // The drawing material's own name decides, so that a change of case alone is a change.
  NyDbObjectId own;
  const bool inDrawing = drawingMaterialIdOfAsset(asset, own);
  const std::wstring oldName = inDrawing ? drawingMaterialNameOfAsset(asset) : getLocalizedAssetName(asset);
  // An unchanged name succeeds before it is checked: "Oak " is trimmed to "Oak" and equals the old
  // name. The comparison heeds case, so "oak" goes on to be written.
  if (name == oldName) return 1;
  if (name.empty() || !isValidMaterialName(name)) {
    showInvalidName();
    return 0;
  }
  if (nameIsTaken(name, own)) {
    const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
    AfxMessageBox(Korb::formatText(loadString(1236).c_str(), name.c_str()).c_str());
    return 0;
  }
  // Taken only after the name checks, so their message boxes are not shown while the guard is
  // held.
  const MaterialOperationGuard guard;
  if (!guard.locked()) return 0;
  if (!inDrawing) {
    nyutPrintf(L"%s", loadString(1204).c_str());
    return 0;
  }
  return writeNewName(asset, own, name, name);
}

// The refusals come before the cancel, so a material that cannot be deleted leaves the running
// command alone. The use check also precedes the one for the Global material, so a Global material
// in use gets the in-use dialog.
int deleteDrawingMaterial(IAssetInstance* asset) {
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  if (asset == nullptr || working == nullptr) return 0;
  const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
  NyDbObjectId id;
  if (!drawingMaterialIdOfAsset(asset, id)) {
    nyutPrintf(L"%s", loadString(1204).c_str());
    return 0;
  }
  bool inUse = false;
  isMaterialInUse(id, inUse);
  if (inUse) {
    showHostTaskDialog(L"MaterialUI.MaterialInUse");
    return 0;
  }
  if (id == working->globalMaterial()) {
    AfxMessageBox(loadString(1203).c_str());
    return 0;
  }
  cancelRunningCommand();
  const MaterialOperationGuard guard;
  if (!guard.locked()) return 0;
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
  return material && material->erase() == Korb::eOk ? 1 : 0;
}

void purgeUnusedMaterials() {
  cancelRunningCommand();
  const MaterialOperationGuard guard;
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  if (!guard.locked() || working == nullptr) return;
  // Ids first, then one question of use for all of them, then the erasing: the dictionary is not
  // walked while it changes, and the drawing is not searched once per material.
  std::vector<NyDbObjectId> candidates;
  forEachMaterial(working, [&](const NyDbObjectId& id) {
    if (!id.isNull() && !isReservedMaterial(working, id)) candidates.push_back(id);
    return true;
  });
  std::vector<int> used;
  // The answers run parallel to the candidates: used[i] belongs to candidates[i], and anything but
  // 0 keeps that material.
  markMaterialsInUse(candidates, used);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (used[i] != 0) continue;
    NyDbObjectPointer<NyDbMaterial> material(candidates[i], NyDb::kForWrite);
    if (material) material->erase();
  }
  // What the editor remembered may be gone: the document's Global material takes its place.
  CMaterialCollectionReactor* reactor = materialSystemState().collectionReactor;
  // The entry is set whether or not its asset was erased, and one is added for a document that had
  // none.
  if (dovraneApp() != nullptr && reactor != nullptr && curDoc() != nullptr)
    reactor->rememberedMaterials()[curDoc()] = getGlobalMaterialAsset(curDoc()->database());
}

// Has a side effect: with PICKFIRST at 0 the pick-first set is emptied, so the implied selection
// asked for next finds nothing.
bool hasImpliedSelection() {
  NyVariableValue pickfirst;
  if (nyedGetVarValue(L"PICKFIRST", pickfirst) == RTNORM && std::holds_alternative<short>(pickfirst) &&
      std::get<short>(pickfirst) == 0)
    nyedSSSetFirst(nullptr, nullptr);
  ads_name set{};
  if (nyedSSGet(L"_I", nullptr, nullptr, nullptr, set) != RTNORM) return false;
  int length = 0;
  nyedSSLength(set, &length);
  // A selection set holds a host resource until it is freed, so it is released as soon as its
  // length is known.
  nyedSSFree(set);
  return length > 0;
}

int assignMaterialToSelection(IAssetInstance* asset) {
  if (asset == nullptr) return 0;
  // Tested first, so that an empty selection neither moves the focus nor cancels a command.
  if (!hasImpliedSelection()) return 1;
  focusCommandLineThenView();
  cancelRunningCommand();
  CComPtr<INyMaterialTool> tool;
  // The tool must exist and carry the material's name and the posted request before the command is
  // sent. If it cannot be created, no command goes out.
  if (FAILED(tool.CoCreateInstance(CLSID_NyMaterialTool, nullptr, CLSCTX_INPROC_SERVER))) return 0;
  BSTR name = SysAllocString(getLocalizedAssetName(asset).c_str());
  tool->put_Name(name);
  // A COM input string stays the caller's, so it is freed once the call has returned.
  SysFreeString(name);
  tool->put_UseNamedMaterial(VARIANT_TRUE);
  tool->put_RequestPosted(VARIANT_TRUE);
  nyDocManagerPtr()->sendStringToExecute(curDoc(), L"_MATERIALASSIGN\n", true, false, false);
  return 1;
}

void commitEditedAsset(IAssetInstance* asset, bool /*nonPropertyChange*/) {
  if (asset == nullptr || nydbHostApplicationServices()->workingDatabase() == nullptr) return;
  NyDbObjectId id;
  if (!drawingMaterialIdOfAsset(asset, id)) {
    const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
    nyutPrintf(L"%s", loadString(1204).c_str());
    return;
  }
  cancelRunningCommand();
  // Name and description travel in the asset as well, so either change is written back the same way.
  changeMaterialOfAsset(asset, [&](NyDbMaterial& material) {
    return material.setTorvMaterialData(asset, true) == Korb::eOk &&
           material.setTorvMaterialFlags(6) == Korb::eOk;
  });
  startDisplayRefresh();
}

UINT_PTR pendingRefreshTimer() {
  return refreshTimerId;
}

int clearConvertedFlagIfAllowed(IAssetInstance* asset) {
  NyDbObjectId id;
  if (!drawingMaterialIdOfAsset(asset, id)) return 0;
  int flags = 0;
  bool global = false;
  {
    // The block closes the material after reading, because clearConvertedFlag opens the same one
    // for write further down.
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
    if (!material) return 0;
    flags = material->getTorvMaterialFlags();
    global = id == material->database()->globalMaterial();
  }
  if ((flags & 1) == 0) return 0;
  NyVariableValue mode;
  // The type is tested before the value, as std::get throws when the variant holds another type.
  const bool convertOnOpen = nyedGetVarValue(L"3DCONVERSIONMODE", mode) == RTNORM &&
                             std::holds_alternative<short>(mode) && std::get<short>(mode) == 1;
  // A marked material that is not Global keeps its mark unless the variable reads 1; a failed read
  // counts as not 1.
  if (!global && !convertOnOpen) return 1;
  clearConvertedFlag(asset);
  return 0;
}

int clearConvertedFlag(IAssetInstance* asset) {
  return changeMaterialOfAsset(asset,
                               [](NyDbMaterial& material) {
                                 // Only the lowest bit is dropped and the others stay: 7 becomes
                                 // 6, and 6 stays 6.
                                 return material.setTorvMaterialFlags(material.getTorvMaterialFlags() & ~1) ==
                                        Korb::eOk;
                               })
             ? 1
             : 0;
}
