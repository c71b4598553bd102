/*
 * Converts legacy material tools in the tool palettes to library assets. A pass walks every
 * catalog down to its tools, imports each legacy material into a side database, copies it into the
 * run's library and writes the new XML back to the tool. The same walk serves as a search when a
 * found pointer is given: it stops at the first legacy tool and converts nothing. The one-time
 * entry searches first, asks the user, and only then converts. The library, its path and the count
 * live in the shared run state.
 */
#include "exchange/legacy_material_migration.h"

#include <memory>
#include <new>
#include <set>

#include "exchange/material_tool_xml.h"
#include "exchange/migration_asset.h"
#include "exchange/migration_names.h"
#include "exchange/migration_run_state.h"
#include "exchange/xml_dom_utilities.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_error.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/print.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/msxml/nyut_xml.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/mtl/material_ui.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_dictionary.h"
#include "hostapi/tc/tool_catalog.h"
#include "hostapi/ui/task_dialog.h"
#include "hostapi/win/cursor.h"
#include "hostapi/win/nyut_files.h"
#include "hostapi/win/text.h"
#include "materials/material_browser_palette.h"
#include "materials/material_commands.h"
#include "materials/material_palettes_command.h"
#include "materials/material_system.h"
#include "materials/material_utilities.h"

using torvelin::platform::assets::IAssetInstance;

namespace {

// The only dialog answer that starts a conversion; any other one, shown or remembered, leaves the
// tools alone.
constexpr int kConvertAnswer = 1001;
constexpr const wchar_t* kMigrateDialog = L"MaterialUI.MigrateMaterial";
constexpr std::size_t kGroupNameLimit = 260;
// An edited asset written back: what a material that takes its library's asset is marked with.
constexpr int kConvertedAssetFlags = 6;

// The palettes whose tools a pass rewrote, told to the tool palette window once at its end (which
// keeps them in the profile folder).
std::set<NyTcPalette*>& changedPalettes() {
  // The pointers are borrowed from the tools' catalogs, so the set must not be used beyond the
  // pass that filled it.
  static std::set<NyTcPalette*> palettes;
  return palettes;
}

bool hasNestedChild(IXMLDOMNode* node, const wchar_t* name, IXMLDOMNode** child = nullptr) {
  CComPtr<IXMLDOMNode> found;
  // The result must be exactly S_OK, since S_FALSE would also pass a SUCCEEDED test. Detach hands
  // the reference to the caller, who has to release it.
  const bool present = NyUt::GetNestedChildNode(node, name, &found) == S_OK && found;
  if (present && child != nullptr) *child = found.Detach();
  return present;
}

// The tool data of a legacy material tool: a material tool whose "Material" holds no converted
// material yet. Null for any other tool.
CComPtr<IXMLDOMNode> legacyToolData(NyTcTool& tool) {
  // The stock tool id is tested first, so other tools never have their data fetched. A tool
  // already holding "TessaraMaterial" is skipped, which makes a repeated pass leave converted
  // tools alone.
  if (tool.GetStockToolID() != kNyTcMaterialStockToolId) return {};
  CComPtr<IXMLDOMNode> data;
  if (FAILED(tool.GetToolData(IID_IXMLDOMNode, reinterpret_cast<void**>(&data))) || !data) return {};
  CComPtr<IXMLDOMNode> material;
  if (!hasNestedChild(data, L"Material", &material) || hasNestedChild(material, L"TessaraMaterial"))
    return {};
  return data;
}

bool browserOpen() {
  return materialPalettesCommand != nullptr && materialPalettesCommand->browserPalette() != nullptr &&
         materialPalettesCommand->browserPalette()->browser() != nullptr;
}

Torvelin::MaterialUI::MaterialBrowser* materialBrowser() {
  if (!browserOpen()) openMaterialBrowser();
  // Asked again after opening, because the open call itself does not say whether the browser came
  // up.
  return browserOpen() ? materialPalettesCommand->browserPalette()->browser() : nullptr;
}

// The run's library, made once before the first conversion: "<base> N.torvlib" in the roamable
// root's "Support" folder, N the first number whose file is not there.
bool ensureRunLibrary() {
  MigrationRunState& state = migrationRunState();
  // Later tools of the run share the library the first one made. After a failed creation the
  // pointer is still null, so the next tool tries again.
  if (state.library != nullptr) return true;
  if (!browserOpen()) openMaterialBrowser();
  auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
  std::wstring root;
  if (manager == nullptr || nydbGetSystemMatLib() == nullptr ||
      !nydbHostApplicationServices()->getRoamableRootFolder(root)) {
    return false;
  }
  // The folder name is appended without a separator, so the root has to end in one.
  const std::wstring folder = root + L"Support\\";
  std::wstring path;
  // With numbers 1 and 2 already on disk the new file gets 3; existing libraries are never reused.
  for (int n = 1;; ++n) {
    path = folder + Korb::formatText(L"%s %d.torvlib", state.libraryBaseName.c_str(), n);
    if (!NyUt::GetFileStatus(path.c_str())) break;
  }
  state.libraryPath = path;
  std::wstring error;
  state.library = manager->createLibrary(path, error);
  return state.library != nullptr;
}

// The group the tools of one palette go into, chosen with the first of them.
const std::wstring& groupNameFor(NyTcTool& tool, std::wstring& paletteName, GroupNames& groupNames) {
  // paletteName is both result and memory: empty means no tool of this palette has needed a group
  // yet. Adding the unique name to groupNames keeps two palettes of the same name in separate
  // groups.
  if (!paletteName.empty()) return paletteName;
  const NyTcCatalogItem* parent = tool.GetParent();
  std::wstring name = parent != nullptr ? parent->GetName().substr(0, kGroupNameLimit) : std::wstring();
  if (name.empty()) name = migrationRunState().fallbackGroupName;
  paletteName = makeUniqueToolName(name, groupNames);
  groupNames.add(paletteName);
  return paletteName;
}

std::wstring toolMaterialName(IXMLDOMNode* materialNode) {
  std::wstring name;
  // The tool's own item name comes first, and the name inside the material XML is used only when
  // that is missing or empty.
  if (getToolItemName(materialNode, name) && !name.empty()) return name;
  name.clear();
  getMaterialXmlName(materialNode, name);
  return name;
}

// The tool's material, imported into the side database; false (nothing made of it) when it does
// not import.
bool importIntoSide(IXMLDOMNode* data, NyDbDatabase* side, NyDbObjectId& id) {
  CComPtr<IXMLDOMNode> materialNode;
  if (!findXmlChild(data, L"Material", &materialNode)) return false;
  const std::wstring name = toolMaterialName(materialNode);
  // The order is fixed: the material must exist under its name before its id can be looked up, and
  // the XML is imported into that id.
  return newDrawingMaterialNoDescription(side, name) == 1 && getMaterialIdByName(side, id, name) &&
         importMaterialXml(materialNode, id) == 1;
}

// The material takes its new library asset, and the tool the material's XML. The tool data is
// replaced only by a complete export.
bool convertTool(NyTcTool& tool, IXMLDOMNode* data, NyDbDatabase* side, std::wstring& paletteName,
                 GroupNames& groupNames) {
  NyDbObjectId id;
  if (!importIntoSide(data, side, id)) return false;
  // Chosen only after the import worked, so a palette whose tools all fail to import uses up no
  // group name.
  const std::wstring& groupName = groupNameFor(tool, paletteName, groupNames);
  // Opened for reading while the asset is made, and raised to write only for the change itself.
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
  if (material.openStatus() != Korb::eOk) return false;
  const std::wstring name = material->name();
  const IAssetInstance* converted = material->getTorvMaterialData();
  if (converted == nullptr) return false;
  IAssetInstance* asset = createAssetFromConvertedMaterial(converted, groupName, name);
  if (asset == nullptr) return false;
  if (material->upgradeOpen() != Korb::eOk) return false;
  // A copy: the library keeps its own asset.
  material->setTorvMaterialData(asset, false);
  material->setTorvMaterialFlags(kConvertedAssetFlags);
  material->downgradeOpen();
  BSTR xml = nullptr;
  // The export has to follow the two setters, since it is the material with its new asset that
  // goes into the tool. Writing to the tool comes last, so earlier failures leave its data as it
  // was.
  if (exportMaterialXml(material.object(), &xml) != 1 || writeToolXml(data, xml) != 1) return false;
  // Counts only tools whose new XML was written, and this is the number reported to the user.
  ++migrationRunState().convertedCount;
  if (NyTcPalette* palette = NyTcPaletteOf(&tool)) changedPalettes().insert(palette);
  return true;
}

bool toolPaletteServiceReady() {
  const auto present = [] {
    NyRxDictionary* services = nyrxServiceDictionary();
    return services != nullptr && services->at(kNyToolPaletteServiceName) != nullptr;
  };
  // Loads the module only when the service is not registered yet. Success is judged by looking for
  // the service again, not by the result of the load.
  if (!present()) nyrxDynamicLinker()->loadModule(L"NyTp.oxm", false);
  return present();
}

NyTcScheme* toolPaletteScheme() {
  NyTcManager* catalogs = NyTcGetManager();
  NyTcScheme* scheme = catalogs != nullptr ? catalogs->GetScheme(kNyTcToolPaletteScheme) : nullptr;
  // A scheme without the stock tool catalog set counts as no scheme.
  return scheme != nullptr && scheme->GetCatalogSet(kNyTcStockToolCatalogSet) != nullptr ? scheme : nullptr;
}

bool preconditionsHold() {
  // The service test comes first and may load a module; if it fails, the others are not evaluated.
  return toolPaletteServiceReady() && torvelin::platform::assets::GetIAssetLibraryManager() != nullptr &&
         Torvelin::MaterialUI::MaterialUIManager::Instance() != nullptr && toolPaletteScheme() != nullptr;
}

// The walk over every catalog of the tool set in the side database; the library made, if any, is
// added to the material browser, whose answer is the pass's.
bool convertCatalogs(NyTcCatalogSet& tools, bool* found) {
  // The side database lasts for the whole pass and is destroyed on every way out, so imported
  // materials are only temporary.
  const std::unique_ptr<NyDbDatabase> side(createSideDatabase());
  if (side == nullptr) return false;
  GroupNames groupNames;
  changedPalettes().clear();
  for (int i = 0; i < tools.GetCatalogCount(); ++i) {
    std::wstring unused;
    walkCatalogForMigration(tools.GetCatalog(i), side.get(), unused, groupNames, found);
    if (found != nullptr && *found) break;
  }
  // A search pass records no palettes, so nothing is redrawn for it.
  if (NyTcUiManager* window = NyTcUiGetManager()) {
    for (NyTcPalette* palette : changedPalettes()) window->UpdateView(palette);
  }
  changedPalettes().clear();
  const MigrationRunState& state = migrationRunState();
  // A pass that made no library is a success and does not open the browser.
  if (state.library == nullptr || state.libraryPath.empty()) return true;
  Torvelin::MaterialUI::MaterialBrowser* browser = materialBrowser();
  return browser == nullptr || browser->AddLibraryFile(state.libraryPath, L"", false);
}

}  // namespace

// Handles one tool. With found set it only reports that a legacy tool exists; without it the tool
// is converted. False covers both a tool that needs nothing and one that failed.
bool migrateMaterialTool(NyTcTool* tool, NyDbDatabase* side, std::wstring& paletteName,
                         GroupNames& groupNames, bool* found) {
  if (tool == nullptr) return false;
  try {
    const CComPtr<IXMLDOMNode> data = legacyToolData(*tool);
    if (!data) return false;
    if (found != nullptr) {
      *found = true;
      return true;
    }
    // Made only once a legacy tool turns up, so a run without any creates no library file.
    if (!ensureRunLibrary()) return false;
    return convertTool(*tool, data, side, paletteName, groupNames);
  } catch (const _com_error&) {
    return false;  // this tool only: the walk goes on
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool walkCatalogForMigration(NyTcCatalogItem* item, NyDbDatabase* side, std::wstring& paletteName,
                             GroupNames& groupNames, bool* found) {
  if (item == nullptr) return false;
  // A link has to be loaded before its type and children are read.
  if (item->IsLink() && !item->IsLinkLoaded()) item->LoadLink();
  if (item->GetType() != kNyTcTool) {
    // Each container gives its children a fresh name, so tools directly inside one palette share a
    // group while nested palettes get their own. Results of the children are ignored, so one
    // failing tool does not stop its neighbours.
    std::wstring childrenGroup;
    for (int i = 0; i < item->GetChildCount(); ++i) {
      walkCatalogForMigration(item->GetChild(i), side, childrenGroup, groupNames, found);
      if (found != nullptr && *found) break;
    }
    return true;
  }
  // The cast relies on the type test above.
  return migrateMaterialTool(static_cast<NyTcTool*>(item), side, paletteName, groupNames, found);
}

// Runs one pass: a search when found is given, a conversion when it is null. The caller must set
// *found to false beforehand, since the walk only ever sets it to true.
int migrateToolPaletteMaterials(bool* found) {
  const CWaitCursor wait;
  // Set before the preconditions are tested, so it stays set even when the pass cannot start.
  DovraneCRX::setMaterialMigrated(true);
  if (!preconditionsHold()) return 0;
  MigrationRunState& state = migrationRunState();
  state.startRun();
  state.loadTexts();
  NyTcCatalogSet* tools = toolPaletteScheme()->GetCatalogSet(kNyTcToolCatalogSet);
  if (tools == nullptr) return 0;
  const bool result = convertCatalogs(*tools, found);
  if (result && found == nullptr) nyutPrintf(state.resultFormat.c_str(), state.convertedCount);
  // 1 says that the walk was run, not that it succeeded; a failed walk shows only in the missing
  // result message.
  return 1;
}

int migrateLegacyMaterialsOnce() {
  if (DovraneCRX::isMaterialsMigrated()) return 1;
  DovraneCRX::setMaterialMigrated(true);
  RyHideableDialogSettings* remembered = RyTaskDialog::GetHideableDialogSettingsDictionary();
  // A remembered refusal ends here, before the catalogs are searched.
  if (remembered != nullptr && remembered->ContainsKey(kMigrateDialog) &&
      remembered->GetResult(kMigrateDialog) != kConvertAnswer) {
    return 1;
  }
  bool found = false;
  // The search result is read from found alone: when the pass cannot start, found stays false and
  // no dialog is shown.
  migrateToolPaletteMaterials(&found);
  if (!found) return 1;
  if (showHostTaskDialog(kMigrateDialog) != kConvertAnswer) return 1;
  return migrateToolPaletteMaterials(nullptr) & 0xFF;
}

int NyMtMigrateLegacyMaterials() {
  // Comes first because the migration may open the material browser and uses the material UI.
  ensureMaterialUiInitialized();
  return migrateLegacyMaterialsOnce();
}
