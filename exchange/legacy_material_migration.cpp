#include "exchange/legacy_material_migration.h"

#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/ed/print.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/mtl/material_ui.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_dictionary.h"
#include "hostapi/tc/tool_catalog.h"
#include "hostapi/ui/task_dialog.h"
#include "materials/material_utilities.h"

namespace {

constexpr int kConvertAnswer = 1001;
constexpr const wchar_t* kMigrateDialog = L"MaterialUI.MigrateMaterial";

bool hasNode(IXMLDOMNode* data, const wchar_t* query) {
  CComPtr<IXMLDOMNode> node;
  return data->selectSingleNode(CComBSTR(query), &node) == S_OK && node;
}

bool isLegacyMaterialTool(NyTcTool& tool) {
  if (tool.GetStockToolID() != kNyTcMaterialStockToolId) {
    return false;
  }
  CComPtr<IXMLDOMNode> data;
  if (FAILED(tool.GetToolData(IID_IXMLDOMNode, reinterpret_cast<void**>(&data))) || !data) {
    return false;
  }
  const bool legacy =
      hasNode(data, L".//Material//ArchitecturalMaterial") || hasNode(data, L".//Material//StandardMtl");
  return legacy && !hasNode(data, L".//TessaraMaterial");
}

int countIn(NyTcCatalogItem& container) {
  int count = 0;
  container.LoadLink();
  for (int i = 0; i < container.GetChildCount(); ++i) {
    NyTcCatalogItem* item = container.GetChild(i);
    if (auto* tool = dynamic_cast<NyTcTool*>(item); tool != nullptr && isLegacyMaterialTool(*tool)) {
      ++count;
    } else {
      count += countIn(*item);
    }
  }
  return count;
}

bool toolPaletteServiceReady() {
  NyRxDictionary* services = nyrxServiceDictionary();
  const auto present = [&] {
    return services != nullptr && services->at(kNyToolPaletteServiceName) != nullptr;
  };
  if (!present()) {
    nyrxDynamicLinker()->loadModule(L"NyTp.oxm", false);
  }
  return present();
}

std::wstring text(unsigned id) {
  return staticResourceLibrary().loadResourceString(id);
}

}  // namespace

int countLegacyMaterialTools() {
  NyTcManager* catalogs = NyTcGetManager();
  if (catalogs == nullptr) {
    return 0;
  }
  int count = 0;
  for (const auto& palette : catalogs->palettes()) {
    count += countIn(*palette);
  }
  return count;
}

int migrateToolPaletteMaterials(bool* found) {
  DovraneCRX::setMaterialMigrated(true);
  if (!toolPaletteServiceReady() || torvelin::platform::assets::GetIAssetLibraryManager() == nullptr ||
      Torvelin::MaterialUI::MaterialUIManager::Instance() == nullptr || NyTcGetManager() == nullptr ||
      NyTcUiGetManager() == nullptr) {
    return 0;
  }
  const int legacy = countLegacyMaterialTools();
  if (found != nullptr) {
    if (legacy > 0) {
      *found = true;
    }
    return 1;
  }
  // The conversion of legacy material XML comes with the material exchange; until then the tools are
  // left exactly as they are and the user is told.
  const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
  if (legacy == 0) {
    nyutPrintf(text(41131).c_str());
  } else {
    nyutPrintf(text(41130).c_str(), legacy);
  }
  return 1;
}

int migrateLegacyMaterialsOnce() {
  if (DovraneCRX::isMaterialsMigrated()) {
    return 1;
  }
  DovraneCRX::setMaterialMigrated(true);
  RyHideableDialogSettings* remembered = RyTaskDialog::GetHideableDialogSettingsDictionary();
  if (remembered != nullptr && remembered->ContainsKey(kMigrateDialog) &&
      remembered->GetResult(kMigrateDialog) != kConvertAnswer) {
    return 1;
  }
  bool found = false;
  migrateToolPaletteMaterials(&found);
  if (!found) {
    return 1;
  }
  if (showHostTaskDialog(kMigrateDialog) != kConvertAnswer) {
    return 1;
  }
  return migrateToolPaletteMaterials(nullptr) & 0xFF;
}
