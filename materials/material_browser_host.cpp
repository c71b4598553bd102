/*
 * Answers the material browser widget's requests by handing them to the material services, the
 * editor palette and the dialogs. Listing and refreshing depend on flags shared with the palette
 * and the reactors: a first listing is refused, and one refresh is skipped after a duplicate or a
 * deletion. Editing, and deleting what the editor shows, also change which asset the collection
 * reactor remembers for the current document. Library materials are turned into drawing materials
 * on the way to an assignment.
 */
#include "materials/material_browser_host.h"

#include <cstdio>
#include <filesystem>

#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/win/file_system.h"
#include "materials/material_browser_palette.h"
#include "materials/material_library_dialog.h"
#include "materials/material_palette_visibility.h"
#include "materials/material_palettes_command.h"
#include "materials/material_reactors.h"
#include "materials/material_services.h"
#include "materials/material_system.h"
#include "materials/material_utilities.h"

bool inSceneListArmed = false;
bool skipNextInSceneRefresh = false;

namespace {

// AddContextMenuItems puts this id in the menu and ExecuteCommand answers it, so both must use the
// same constant.
constexpr int kCreateToolCommand = 5005;

NyDbDatabase* currentDatabase() {
  return nydbHostApplicationServices()->workingDatabase();
}

IAssetInstance* globalAsset() {
  NyDbDatabase* database = currentDatabase();
  return database != nullptr ? getGlobalMaterialAsset(database) : nullptr;
}

// The material the editor should come back to for the current document.
void rememberForCurrentDocument(IAssetInstance* asset) {
  CMaterialCollectionReactor* reactor = materialSystemState().collectionReactor;
  NyApDocument* document = curDoc();
  if (reactor == nullptr || document == nullptr) {
    return;
  }
  // A null asset stands for the document's own global material, taken from that document's
  // database and not from the working one.
  if (asset == nullptr && document->database() != nullptr) {
    asset = getGlobalMaterialAsset(document->database());
  }
  reactor->rememberedMaterials()[document] = asset;
}

// A path of a library yet to be made: can a file be made there at all?
bool folderTakesNewFile(const std::wstring& path) {
  const std::filesystem::path native = Korb::nativePath(path);
  FILE* probe = std::fopen(native.c_str(), "wx");  // never over a file that appeared meanwhile
  if (probe == nullptr) {
    return false;
  }
  // Closed before removal, since Windows would not delete the file while this handle is open. A
  // failed removal is ignored: being able to create the file was the question.
  std::fclose(probe);
  std::error_code error;
  std::filesystem::remove(native, error);
  return true;
}

}  // namespace

void refreshInSceneMaterials() {
  if (materialPalettesCommand == nullptr || skipNextInSceneRefresh) {
    // Lowered here even when there is no palettes command, so the flag cannot swallow a later
    // refresh.
    skipNextInSceneRefresh = false;
    return;
  }
  CMaterialBrowserPalette* palette = materialPalettesCommand->browserPalette();
  if (palette == nullptr || palette->browser() == nullptr) {
    return;
  }
  // After a deletion the first call comes here and only raises the flag; the second one
  // invalidates the list.
  if (!palette->inSceneListReady()) {
    palette->setInSceneListReady(true);
    return;
  }
  palette->browser()->InvalidateInSceneMaterials();
}

void CMaterialBrowserHost::OnBrowserReady() {
  if (palette_ != nullptr) {
    palette_->SelectDefaultOnFirstRun();
  }
}

bool CMaterialBrowserHost::EnumerateInSceneMaterials(int filterCommandId,
                                                     Torvelin::MaterialUI::InSceneMaterialsSink* sink) {
  if (!inSceneListArmed) {
    inSceneListArmed = true;
    return false;
  }
  return filterInSceneMaterials(sink, filterCommandId);
}

bool CMaterialBrowserHost::UpdateCommandState(Command* command, BrowserContext* context) {
  if (command == nullptr) {
    return false;
  }
  switch (command->GetId()) {
    case 1:
      command->SetEnabled(hasImpliedSelection());
      return true;
    case 3:
      command->SetEnabled(true);
      command->SetChecked(materialPalettesCommand != nullptr && isMaterialEditorVisible());
      return true;
    case 5:
    case 6: {
      NyDbDatabase* database = currentDatabase();
      IAssetInstance* asset = context != nullptr ? context->GetMaterial().asset : nullptr;
      NyDbObjectId id;
      // Only the drawing's global material turns these two commands off; for another asset, or
      // with none, the enabled state is not touched.
      if (database != nullptr && asset != nullptr && drawingMaterialIdOfAsset(asset, id) &&
          id == database->globalMaterial()) {
        command->SetEnabled(false);
      }
      return true;
    }
    case 101:
      command->SetEnabled(checkMaterialLibraryInstalled(false));
      return true;
    default:
      return false;
  }
}

bool CMaterialBrowserHost::IsMaterialEditorVisible() {
  return palette_ != nullptr && materialPalettesCommand != nullptr && isMaterialEditorVisible();
}

void CMaterialBrowserHost::EditMaterial(bool show, const MaterialInfo& material, bool setMaterial) {
  if (palette_ == nullptr) {
    return;
  }
  if (materialPalettesCommand != nullptr) {
    // With no material given, the global one is shown and setMaterial is forced to true, whatever
    // the caller passed.
    const bool none = material.empty();
    const MaterialInfo shown = none ? MaterialInfo{globalAsset(), nullptr} : material;
    materialPalettesCommand->ShowMaterialEditor(show, &shown, none ? true : setMaterial);
  }
  // The asset as passed in, so an empty material is remembered as the document's global one.
  rememberForCurrentDocument(material.asset);
}

IAssetInstance* CMaterialBrowserHost::AddToDrawing(const BrowserItem* item, bool) {
  return addLibraryMaterialAndEdit(item, L"");
}

IAssetInstance* CMaterialBrowserHost::DuplicateMaterial(IAssetInstance* asset) {
  IAssetInstance* copy = duplicateMaterial(asset);
  // Raised only for a copy that was made: after a failure no refresh would use the flag up, and it
  // would swallow an unrelated one.
  if (copy != nullptr) {
    skipNextInSceneRefresh = true;
  }
  return copy;
}

IAssetInstance* CMaterialBrowserHost::AssignToSelection(const MaterialInfo& material) {
  IAssetInstance* asset = GetDrawingAsset(material);
  assignMaterialToSelection(asset);
  return asset;
}

IAssetInstance* CMaterialBrowserHost::GetDrawingAsset(const MaterialInfo& material) {
  bool created = false;
  IAssetInstance* asset = getOrCreateAssetFromBrowserItem(material, created, false);
  // Only a newly created asset needs a drawing material; one that was already there is answered as
  // it is.
  if (created && createDrawingMaterialFromAsset(asset, L"") == 0) {
    return nullptr;
  }
  return asset;
}

bool CMaterialBrowserHost::SelectObjects(IAssetInstance* asset) {
  return selectObjectsWithMaterial(asset);
}

bool CMaterialBrowserHost::DeleteMaterial(IAssetInstance* asset) {
  if (palette_ == nullptr) {
    return false;
  }
  // The editor is moved to the global material first, so that it does not go on showing an asset
  // that is about to be deleted.
  if (asset != nullptr && materialPalettesCommand != nullptr && materialPalettesCommand->editorShows(asset)) {
    IAssetInstance* global = globalAsset();
    setAppearanceEditorMaterial(global);
    rememberForCurrentDocument(global);
  }
  // Lowered before the deletion, so a refresh that comes during the call is already skipped.
  palette_->setInSceneListReady(false);
  const int deleted = deleteDrawingMaterial(asset);
  if (deleted == 0) {
    // Nothing was deleted, so no refresh will come to use the flag up.
    palette_->setInSceneListReady(true);
  }
  return deleted != 0;
}

bool CMaterialBrowserHost::RenameMaterial(IAssetInstance* asset, const std::wstring& newName) {
  return renameDrawingMaterial(asset, newName) != 0;
}

bool CMaterialBrowserHost::AddContextMenuItems(Torvelin::MaterialUI::Menu* menu, BrowserContext* context) {
  const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
  const int type = context != nullptr ? context->GetType() : 0;
  // The search keeps the command from being added twice to the same menu. Without a context the
  // type is 0 and nothing is added.
  if (menu != nullptr && (type == 4 || type == 7) && menu->FindCommand(kCreateToolCommand, true) == nullptr) {
    menu->AddCommand(Command::Create(kCreateToolCommand, staticResourceLibrary().loadResourceString(41118)));
  }
  return true;
}

bool CMaterialBrowserHost::ExecuteCommand(Command* command, BrowserContext* context) {
  if (palette_ == nullptr || palette_->browser() == nullptr || command == nullptr) {
    return false;
  }
  const int id = command->GetId();
  if (id == kBrowserCommandPurge) {
    purgeUnusedMaterials();
    return true;
  }
  if (id >= kFilterAllMaterials && id <= kFilterSelectedMaterials) {
    palette_->ApplyInSceneFilter();
    palette_->browser()->InvalidateInSceneMaterials();
    return true;
  }
  if (id == kCreateToolCommand) {
    return createToolFromMaterial(context != nullptr ? context->GetMaterial() : MaterialInfo{}) != 0;
  }
  return false;
}

bool CMaterialBrowserHost::BrowseForLibrary(const std::wstring& caption,
                                            const std::vector<std::wstring>& filters, int filterCount,
                                            int defaultFilter, std::wstring& path, bool openExisting) {
  std::wstring chosen;
  const int answer = showMaterialLibraryFileDialog(
      caption, filters, filterCount, static_cast<unsigned>(defaultFilter), chosen, openExisting, L".", true);
  // An empty choice leaves the caller's path unchanged.
  if (chosen.empty()) {
    return answer != 0;
  }
  path = chosen;
  std::error_code error;
  // The folder is probed only for a new file: when opening, or when the chosen file exists, the
  // dialog's answer stands. If the existence check itself fails, the file counts as missing and
  // the probe decides.
  if (answer != 0 && !openExisting && !std::filesystem::exists(Korb::nativePath(chosen), error)) {
    if (folderTakesNewFile(chosen)) {
      return true;
    }
    showHostTaskDialog(L"ObjectName.NoFolderAccess", nyedGetMainWindow());
    return false;
  }
  return answer != 0;
}
