// A tool-palette tool made from a material: the material is made in a side database, its XML goes
// into the tool's data, and the tool onto the active palette.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "exchange/material_xdata.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/units_conversion.h"
#include "hostapi/ed/ax_doc_lock.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_dictionary.h"
#include "hostapi/tc/tool_catalog.h"
#include "materials/material_service_steps.h"
#include "materials/material_services.h"
#include "materials/material_tool_xml.h"
#include "materials/material_utilities.h"
#include "materials/tool_swatch_images.h"

namespace {

// The tool palettes come up with their scheme when their window is hidden.
void showToolPalettes() {
  NyTcUiManager* manager = NyTcUiGetManager();
  if (manager == nullptr || IsWindowVisible(manager->GetToolPaletteWindow())) return;
  NyRxDictionary* services = nyrxServiceDictionary();
  const auto serviceExists = [&] {
    return services != nullptr && services->at(kNyToolPaletteServiceName) != nullptr;
  };
  if (!serviceExists()) nyrxDynamicLinker()->loadModule(L"NyTp.oxm", false);
  if (!serviceExists()) return;
  auto show = reinterpret_cast<NyTpShowSchemeFunction>(
      nyrxDynamicLinker()->getSymbolAddress(kNyToolPaletteServiceName, L"NyTpShowScheme"));
  if (show != nullptr) show(L"ToolPaletteScheme", 1);
}

// The asset the tool's material is made from; `owned` keeps it when it is a copy of this call's.
IAssetInstance* toolAsset(const Torvelin::MaterialUI::MaterialInfo& info,
                          std::unique_ptr<IAssetInstance>& owned) {
  if (info.asset != nullptr) {
    owned.reset(deepCopyOfAsset(info.asset));
    return owned.get();
  }
  bool created = false;
  IAssetInstance* asset = getOrCreateAssetFromBrowserItem(info, created, true);
  // A library other than the system one gave a copy; the system library's own asset stays its own.
  const auto* system = nydbGetSystemMatLib();
  const bool libraryOwn =
      system != nullptr && info.item != nullptr && system->findAsset(info.item->assetId) == asset;
  if (created && !libraryOwn) owned.reset(asset);
  return asset;
}

// A material made from a library asset takes the asset's look into its channels as well (colour,
// image with its real-world size, opacity), so that its legacy XML keeps the look where the asset
// data does not travel. An asset converted from channels brings its own.
void giveChannelsTheAssetsLook(NyDbDatabase* side, const std::wstring& name, const IAssetInstance& asset) {
  const auto& look = asset.appearance();
  NyDbObjectId id;
  if (!look.channels.is_null() || !getMaterialIdByName(side, id, name)) return;
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
  if (material.openStatus() != Korb::eOk) return;
  const auto channel = [](double value) { return std::uint8_t(std::clamp(value, 0.0, 1.0) * 255 + 0.5); };
  const NyGiMaterialColor colour(
      NyCmEntityColor(channel(look.diffuse[0]), channel(look.diffuse[1]), channel(look.diffuse[2])),
      NyGiMaterialColor::kOverride, 1.0);
  NyGiMaterialMap map;
  if (look.diffuseTexture.present()) {
    map.setSource(NyGiMaterialMap::kFile);
    map.setSourceFileName(look.diffuseTexture.fileName);
    double inchesToUnits = 1;
    if (side->insunits() != 0) nydbGetUnitsConversion(1, side->insunits(), inchesToUnits);
    NyGeMatrix3d scale;
    if (look.diffuseTexture.realWidth > 0) scale(0, 0) = 1 / (look.diffuseTexture.realWidth * inchesToUnits);
    if (look.diffuseTexture.realHeight > 0)
      scale(1, 1) = 1 / (look.diffuseTexture.realHeight * inchesToUnits);
    NyGiMapper mapper;
    mapper.setTransform(scale);
    map.setMapper(mapper);
  }
  material->setDiffuse(colour, map);
  material->setOpacity(look.opacity, NyGiMaterialMap());
  // The scale is in this drawing's units: the XML says so, else a drawing of other units reads it
  // in its own.
  if (look.diffuseTexture.present() && side->insunits() != 0)
    setMaterialXdata(material.object(), kXdataUnits, NyDb::kDxfXdInteger16, side->insunits(), {});
}

bool fillToolData(NyTcTool& tool, const std::wstring& materialName) {
  IXMLDOMNode* data = nullptr;
  if (FAILED(tool.GetToolData(IID_IXMLDOMNode, reinterpret_cast<void**>(&data))) || data == nullptr)
    return false;
  BSTR xml = nullptr;
  const bool written =
      exportMaterialXmlByName(materialName.c_str(), &xml) == 1 && writeToolXml(data, xml) == 1;
  if (!written) SysFreeString(xml);
  data->Release();
  return written;
}

}  // namespace

int createToolFromMaterial(const Torvelin::MaterialUI::MaterialInfo& info) {
  showToolPalettes();
  NyTcPalette* palette = NyTcUiGetActivePalette();
  if (palette == nullptr) return 0;
  if (palette->IsReadOnly()) {
    const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
    AfxMessageBox(staticResourceLibrary().loadResourceString(1200).c_str());
    return 0;
  }
  NyDbDatabase* side = createSideDatabase();
  if (side == nullptr) return 0;
  const workingDatabaseRestorer restorer{nydbHostApplicationServices()->workingDatabase(), true};
  nydbHostApplicationServices()->setWorkingDatabase(side);
  const NyAxDocLock lock(side);
  std::unique_ptr<IAssetInstance> owned;
  IAssetInstance* asset = toolAsset(info, owned);
  if (asset == nullptr) return 0;
  if (createDrawingMaterialFromAsset(asset, getLocalizedAssetName(asset)) != 1) return 0;
  // The name the material took in the side database.
  const std::wstring name = asset->name(assetLanguage());
  giveChannelsTheAssetsLook(side, name, *asset);
  auto tool = std::make_unique<NyTcTool>();
  tool->SetName(name);
  tool->SetDescription(getLocalizedAssetDescription(asset));
  tool->SetStockToolID(kNyTcMaterialStockToolId);
  NyMtGenerateImage(name.c_str(), 0, tool->GetImageList());
  if (!fillToolData(*tool, name)) return 0;
  NyTcTool* added = tool.get();
  if (!palette->AddChild(added)) return 0;
  tool.release();  // the palette owns it now
  if (NyTcUiManager* manager = NyTcUiGetManager()) {
    manager->UpdateView(palette);
    manager->ScrollToItem(added);
  }
  return 1;
}
