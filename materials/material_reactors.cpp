/*
 * Keeps the material palettes in step with the host: dying assets, system variables, changes to
 * the drawing's materials, document switches, selection changes and graphics shutdown. Each
 * handler reaches the palettes through materialPalettesCommand, which may be null, so that is
 * tested before use. The collection reactor remembers one asset per document; onAssetGoodbye
 * replaces it when it dies and onContextChanged puts it back into the editor. Most other events
 * end in a refresh of the in-scene list.
 */
#include "materials/material_reactors.h"

#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/material.h"
#include "hostapi/db/material_assets.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mtl/material_ui.h"
#include "hostapi/win/text.h"
#include "materials/material_browser_host.h"
#include "materials/material_browser_palette.h"
#include "materials/material_editor_palette.h"
#include "materials/material_palette_visibility.h"
#include "materials/material_palettes_command.h"
#include "materials/material_system.h"
#include "materials/material_utilities.h"
#include "materials/texture_editor_palette.h"

namespace {

void forgetRemembered(torvelin::platform::assets::IAssetInstance* asset) {
  CMaterialCollectionReactor* reactor = materialSystemState().collectionReactor;
  if (reactor == nullptr) return;
  // Bound by reference, since the entry itself is rewritten. Several documents may remember the
  // same asset, and each gets the Global material of its own database instead.
  for (auto& [document, remembered] : reactor->rememberedMaterials()) {
    if (remembered != asset) continue;
    NyDbDatabase* database = document != nullptr ? document->database() : nullptr;
    auto* global = database != nullptr ? getGlobalMaterialAsset(database) : nullptr;
    // The Global material's own asset dying leaves nothing to remember.
    remembered = global != asset ? global : nullptr;
  }
}

}  // namespace

void onAssetGoodbye(torvelin::platform::assets::IAssetInstance* asset) {
  // This and the observer's release come before the early returns below, because a dying asset
  // must be dropped whatever database it belongs to.
  forgetRemembered(asset);
  // The editor's observer never outlives its asset, whichever database the material was in.
  if (materialPalettesCommand != nullptr && materialPalettesCommand->editorPalette() != nullptr) {
    materialPalettesCommand->editorPalette()->forgetObserverOf(asset);
  }
  const NyDbObjectId id = nydbGetMaterialObjectIdFromAsset(asset);
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  // The in-scene list follows the working database, so an asset of another one, or one without a
  // material, needs no refresh.
  if (id.isNull() || working == nullptr || id.database() != working) return;
  // The ByBlock and ByLayer materials are passed over: their assets neither clear the editor nor
  // refresh the list.
  if (id == working->byBlockMaterial() || id == working->byLayerMaterial()) return;
  if (materialPalettesCommand != nullptr) materialPalettesCommand->forgetDrawingAsset(asset);
}

namespace {

// Reads a variable held as short or int. An answer other than 5100, or a value of another type,
// gives the fallback.
int intVariable(const wchar_t* name, int fallback) {
  NyVariableValue value;
  if (nyedGetVarValue(name, value) != 5100) return fallback;
  if (const short* s = std::get_if<short>(&value)) return *s;
  if (const int* i = std::get_if<int>(&value)) return *i;
  return fallback;
}

bool isOneOf(const wchar_t* name, std::initializer_list<const wchar_t*> names) {
  for (const wchar_t* candidate : names) {
    if (Korb::equalsNoCase(name, candidate)) return true;
  }
  return false;
}

bool visible(const CRyUiPaletteSet* set) {
  return set != nullptr && set->GetSafeHwnd() != nullptr && set->IsWindowVisible();
}

}  // namespace

void updateMaterialUiAngleUnits() {
  auto* manager = Torvelin::MaterialUI::MaterialUIManager::Instance();
  if (manager == nullptr) return;
  static constexpr int kUnitCodes[] = {0x108002, 0x608002, 0x308004, 0x408001, 0x508002};
  const int aunits = intVariable(L"AUNITS", 0);
  // AUNITS picks the code by position, so 1 gives 0x608002; a value outside 0 to 4, such as 7,
  // takes the first code and doesn't read past the table.
  const int code = aunits >= 0 && aunits <= 4 ? kUnitCodes[aunits] : kUnitCodes[0];
  // The fallback of -1 is out of range on purpose: an unreadable AUPREC then ends as precision 4,
  // like a value above 8.
  const int auprec = intVariable(L"AUPREC", -1);
  const int precision = auprec >= 0 && auprec <= 8 ? auprec : 4;
  manager->SetAngleUnits(0x8001, code, precision, 2, aunits != 0);
}

void CMaterialEdReactor::sysVarChanged(const wchar_t* name, bool success) {
  // A failed change leaves the old value in force, and before the material system is initialised
  // there is no UI to update.
  if (!success || name == nullptr || !materialSystemState().materialSystemInitialised) return;
  if (isOneOf(name, {L"AUNITS", L"AUPREC"})) {
    updateMaterialUiAngleUnits();
  } else if (isOneOf(name, {L"UNITMODE", L"INSUNITS", L"LUNITS", L"LUPREC"})) {
    updateMaterialUiUnits();
  } else if (isOneOf(name, {L"CLEANSCREENSTATE"})) {
    cleanScreen(intVariable(L"CLEANSCREENSTATE", 0) != 0);
  }
}

// Turning it on hides what is visible and notes it in a flag; turning it off shows just what was
// noted, so a palette the user had closed stays closed. A second "on" finds nothing visible and
// keeps the flags.
void CMaterialEdReactor::cleanScreen(bool on) {
  CMaterialESWCommand* command = materialPalettesCommand;
  if (on) {
    if (command == nullptr) return;
    if (visible(command->browserPaletteSet())) {
      showMaterialBrowser(false);
      browserHidden_ = true;
    }
    if (visible(command->editorPaletteSet())) {
      showMaterialEditor(false);
      editorHidden_ = true;
    }
    CMaterialEditorPalette* editor = command->editorPalette();
    // The texture editor has a set of its own, so it is hidden and noted separately from the
    // editor.
    if (editor != nullptr && visible(editor->textureEditorPaletteSet())) {
      editor->ShowTextureEditor(false, false);
      textureEditorHidden_ = true;
    }
    return;
  }
  if (browserHidden_) {
    showMaterialBrowser(true);
    browserHidden_ = false;
  }
  if (editorHidden_) {
    showMaterialEditor(true);
    editorHidden_ = false;
  }
  if (textureEditorHidden_) {
    if (command != nullptr && command->editorPalette() != nullptr)
      command->editorPalette()->ShowTextureEditor(true, false);
    // The flag is cleared even if the editor palette has gone, so a later change doesn't bring
    // back an old wish.
    textureEditorHidden_ = false;
  }
}

void CMaterialCollectionReactor::itemsAdded(NyDiDataItemCollection*, const std::vector<NyDbObjectId>&) {
  armAndRefreshInSceneList();
}

void CMaterialCollectionReactor::itemsRemoved(NyDiDataItemCollection*, const std::vector<NyDbObjectId>&) {
  armAndRefreshInSceneList();
}

void CMaterialCollectionReactor::itemsModified(NyDiDataItemCollection*,
                                               const std::vector<NyDbObjectId>& ids) {
  onItemsChanged(ids);
}

void CMaterialCollectionReactor::onItemsChanged(const std::vector<NyDbObjectId>& ids) {
  CMaterialESWCommand* command = materialPalettesCommand;
  if (command == nullptr) return;
  CMaterialEditorPalette* editor = command->editorPalette();
  torvelin::platform::assets::IAssetInstance* shown = editor != nullptr ? editor->shownAsset() : nullptr;
  for (const NyDbObjectId& id : ids) {
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
    // An id that can't be opened for read, such as an erased material's, is skipped and the rest
    // go on.
    if (!material) continue;
    torvelin::platform::assets::IAssetInstance* asset = material->getTorvMaterialData();
    const NyDbObjectId shownMaterial = nydbGetMaterialObjectIdFromAsset(shown);
    // The editor is reloaded only if the changed material now has another asset than the one
    // shown, and the shown one belongs to that material or to none. Another material's change
    // leaves the editor alone.
    if ((shownMaterial == id || shownMaterial.isNull()) && asset != shown && editor != nullptr) {
      // A hidden editor only takes the material; showing it is the user's call.
      if (isMaterialEditorVisible()) {
        const Torvelin::MaterialUI::MaterialInfo info{asset, nullptr};
        command->ShowMaterialEditor(true, &info, true);
      } else {
        editor->SetMaterial(Torvelin::MaterialUI::MaterialInfo{asset, nullptr}, true);
      }
    }
  }
}

void CMaterialCollectionReactor::onContextChanged() {
  CMaterialESWCommand* command = materialPalettesCommand;
  if (command != nullptr && command->browserPalette() != nullptr &&
      command->browserPalette()->browser() != nullptr) {
    // Open browser menus are closed first, as they were opened for the former document.
    if (auto* close = command->browserPalette()->browser()->GetCommandFromId(kBrowserCommandCloseMenus))
      close->Activate();
  }
  refreshInSceneMaterials();
  NyApDocument* document = curDoc();
  if (document == nullptr || document->database() == nullptr) return;
  auto it = remembered_.find(document);
  // On the first visit to a document its Global material is remembered; later visits find the
  // entry and bring back what was remembered. An entry may hold null, which
  // setAppearanceEditorMaterial accepts.
  if (it == remembered_.end()) {
    it = remembered_.emplace(document, getGlobalMaterialAsset(document->database())).first;
  }
  setAppearanceEditorMaterial(it->second);
  if (materialSystemState().materialSystemInitialised) updateMaterialUiUnits();
}

void CMaterialCollectionReactor::armAndRefreshInSceneList() {
  // Armed before the refresh, so that the refresh already finds the flag set.
  inSceneListArmed = true;
  refreshInSceneMaterials();
}

void CSelectedItemsReactor::onSelectionChanged() {
  CMaterialESWCommand* command = materialPalettesCommand;
  if (command == nullptr || command->browserPalette() == nullptr) return;
  Torvelin::MaterialUI::MaterialBrowser* browser = command->browserPalette()->browser();
  Torvelin::MaterialUI::CommandGroup* group =
      browser != nullptr ? browser->GetInSceneMaterialsViewFilters() : nullptr;
  const Torvelin::MaterialUI::Command* checked = group != nullptr ? group->GetCheckedCommand() : nullptr;
  // With the filter for all materials the list doesn't depend on the selection, so the refresh is
  // spared; with no filter checked nothing happens either.
  if (checked != nullptr && checked->GetId() != kFilterAllMaterials) refreshInSceneMaterials();
}

void CMaterialVKTGlobalReactor::onGraphicsSystemShutdown() {
  if (materialPalettesCommand != nullptr && materialPalettesCommand->editorPalette() != nullptr) {
    // The editors go before the device is taken away, so none is left using it. With the device
    // null, readyMaterialDevice can set a new one when a palette next needs it.
    materialPalettesCommand->editorPalette()->DestroyEditors();
  }
  if (auto* manager = Torvelin::MaterialUI::MaterialUIManager::Instance()) manager->SetVirtualDevice(nullptr);
}

// Exported so that code outside this module can ask for the refresh without knowing the palette
// classes.
KORB_EXPORT void InvalidateInSceneMaterials() {
  refreshInSceneMaterials();
}
