/*
 * Brings up the host's material UI in a fixed order, keeps its units and theme in step with the
 * host, and takes it all down again. Control enters through ensureMaterialUiInitialized, which
 * sets the locale and then runs initMaterialSystem for the asset library, preview device, UI
 * manager and reactors. The functions share one MaterialSystemState, whose flags and pointers
 * record what was achieved, so that teardown undoes just that. At unload tearDownMaterialSystem
 * has to run before releaseMaterialGraphicsKernel, because the configuration reactor is
 * unregistered through the kernel.
 */
#include "materials/material_system.h"

#include <array>
#include <cstdlib>
#include <string>

#include "core/dovrane.h"
#include "core/host_helpers.h"
#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/material_assets.h"
#include "hostapi/ed/data_item_collection.h"
#include "hostapi/ed/editor.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/gs/graphics_kernel.h"
#include "hostapi/gs/gs_config.h"
#include "hostapi/gs/gs_manager.h"
#include "hostapi/gs/vkt.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/mtl/material_ui.h"
#include "hostapi/mtl/ui_core.h"
#include "hostapi/ui/color_theme.h"
#include "hostapi/ui/drop_target.h"
#include "hostapi/win/library_loader.h"
#include "hostapi/win/nyut_files.h"
#include "materials/dovrane_gs_reactor.h"
#include "materials/material_drop_target.h"
#include "materials/material_reactors.h"

namespace {

using Torvelin::MaterialUI::MaterialUIManager;
using Torvelin::UICore::CoreUIManager;
using UnitsManager = torvelin::platform::core::units::UnitsManager;

// The material library's unit type codes by INSUNITS 0 to 20; the symbol code adds 0x100000.
constexpr std::array<int, 21> kUnitTypes = {0x2016, 0x2016, 0x2017, 0x2021, 0x200E, 0x200D, 0x2001,
                                            0x2009, 0x2028, 0x2035, 0x201D, 0x2029, 0x2010, 0x2027,
                                            0x200C, 0x200B, 0x200A, 0x2007, 0x202A, 0x202F, 0x2032};
// For example, INSUNITS 4 picks type 0x200E from the table, and its symbol code becomes 0x10200E.
constexpr int kSymbolOffset = 0x100000;
constexpr unsigned kSpanishTraditional = 1034;
constexpr unsigned kSpanishModern = 3082;

using LocaleNameFunction = int (*)(unsigned lcid, wchar_t* name, int size, unsigned flags);

// The host's locale given to the UI core and the units manager by its name, when the locale library
// can tell it.
void setHostLocale() {
  // The host answers with a numeric locale id while both managers take a name, hence the
  // conversion through the library loaded below.
  unsigned lcid =
      NyLocaleService::getWinLCIDFromLocaleClass(nydbHostApplicationServices()->getProductLocale());
  HMODULE library = LoadLibraryW(L"nlsdl.dll");
  if (library == nullptr) return;
  auto toName = reinterpret_cast<LocaleNameFunction>(GetProcAddress(library, "DownlevelLCIDToLocaleName"));
  if (toName != nullptr) {
    // The traditional Spanish sort order is replaced by the modern one before the name is looked
    // up.
    if (lcid == kSpanishTraditional) lcid = kSpanishModern;
    // Room for seven characters and the terminator, enough for a name such as en-US. A longer name
    // makes the call return 0, and both managers then keep the locale they had.
    std::array<wchar_t, 8> name{};
    if (toName(lcid, name.data(), int(name.size()), 0) > 0) {
      CoreUIManager::Instance()->SetCurrentLocale(name.data());
      UnitsManager::Instance()->SetCurrentLocale(name.data());
    }
  }
  FreeLibrary(library);
}

// Takes the graphics kernel on first need and keeps it in the state, so a later call reuses it.
// Without a manager or kernel no reactor is made, and the set-up goes on without one.
void addConfigReactor(MaterialSystemState& state) {
  if (state.gsReactor != nullptr) return;
  if (state.graphicsKernel == nullptr) {
    NyGsManager* manager = nygsGetGsManager();
    if (manager != nullptr)
      state.graphicsKernel = manager->acquireGraphicsKernel(NyGsKernelDescriptor::k3DDrawing);
  }
  if (state.graphicsKernel == nullptr) return;
  NyGsConfig* config = state.graphicsKernel->getConfig();
  // The reactor starts out with the acceleration setting in force at this moment.
  state.gsReactor = new DovraneGsReactor(config->isHardwareAccelerationEnabled());
  config->addReactor(state.gsReactor);
}

// Unregisters before deleting, so that the configuration is not left with a pointer to a freed
// reactor. Clearing the pointer makes a second call harmless, which matters because
// termMaterialSystem and tearDownMaterialSystem both call this.
void removeConfigReactor(MaterialSystemState& state) {
  if (state.gsReactor == nullptr) return;
  if (state.graphicsKernel != nullptr) state.graphicsKernel->getConfig()->removeReactor(state.gsReactor);
  delete state.gsReactor;
  state.gsReactor = nullptr;
}

// The path comes back without a trailing backslash; initMaterialSystem adds one where library
// caching is switched on.
std::wstring assetCacheFolder() {
  const std::wstring folder = DovraneCRX::GetRoamableRootFolder() + L"\\AssetLibrary\\Cache";
  if (!NyUt::GetFileStatus(folder.c_str())) NyUt::CreateDir(folder.c_str());
  return folder;
}

// The Dx12 shader cache is on unless DM_DX12_SHADER_CACHE is set and begins with '0' or less (an
// empty value too).
bool dx12ShaderCacheWanted() {
  // Read once per process: changing the variable after the first device was made has no effect.
  static const bool wanted = [] {
    const char* value = std::getenv("DM_DX12_SHADER_CACHE");
    return value == nullptr || value[0] > '0';
  }();
  return wanted;
}

// Null for other kinds, on which createMaterialVirtualDevice gives up without a device.
const wchar_t* deviceNameOfKind(int kind) {
  switch (kind) {
    case 2:
      return L"VirtualDeviceDx11";
    case 3:
      return L"VirtualDeviceDx12";
    case 4:
      return L"VirtualDeviceOGL";
    default:
      return nullptr;
  }
}

NyEditor* hostEditor() {
  return nyedEditor();
}

}  // namespace

// Built on first use and shared by the functions below, so it needs no set-up of its own.
MaterialSystemState& materialSystemState() {
  static MaterialSystemState state;
  return state;
}

// The locale goes to the UI core and units manager before the material UI is built on them. If
// either is absent, uiLocaleSet stays false and the set-up continues regardless.
void ensureMaterialUiInitialized() {
  MaterialSystemState& state = materialSystemState();
  if (state.materialUiReady) return;
  if (!state.uiLocaleSet) {
    CoreUIManager::Initialize(nullptr);
    if (CoreUIManager::Instance() != nullptr && UnitsManager::Instance() != nullptr) {
      setHostLocale();
      state.uiLocaleSet = true;
    }
  }
  initMaterialSystem();
  state.materialUiReady = true;  // whatever the set-up achieved: there is no second attempt
}

// The configuration reactor comes first, ahead of the check for the asset library manager. When
// that manager is absent, the function stops with the flag still false, and termMaterialSystem
// then does nothing.
void initMaterialSystem() {
  MaterialSystemState& state = materialSystemState();
  if (state.materialSystemInitialised) return;
  addConfigReactor(state);
  auto* assets = torvelin::platform::assets::GetIAssetLibraryManager();
  if (assets == nullptr) return;
  // This reference is held until termMaterialSystem gives it back.
  assets->addReference();
  const std::wstring cache = assetCacheFolder();
  assets->setCacheFolder(cache);
  // The device may be null, for instance with hardware acceleration off; the manager is
  // initialised all the same.
  MaterialUIManager::Initialize(assets, createMaterialVirtualDevice());
  if (MaterialUIManager* manager = MaterialUIManager::Instance()) {
    manager->SetThumbnailRenderer(4, false);
    manager->UseBackupLibrary(false);
    manager->EnableLibraryCaching(true, cache + L"\\");
  }
  // This and the theme step below need the UI manager's instance, so they follow its
  // initialisation; without one they return at once.
  updateMaterialUiUnits();
  state.materialSystemInitialised = true;
  syncMaterialUiTheme();
  // Each reactor is made even when the object it would watch is absent, and registered where that
  // object exists. The state owns them until termMaterialSystem.
  state.edReactor = new CMaterialEdReactor();
  if (NyEditor* editor = hostEditor()) editor->addReactor(state.edReactor);
  state.collectionReactor = new CMaterialCollectionReactor();
  if (auto* materials = nydiGetKnownCollection(NYDI_MATERIAL_COLLECTION))
    materials->addReactor(state.collectionReactor);
  state.selectedItemsReactor = new CSelectedItemsReactor();
  if (auto* selected = nydiGetKnownCollection(NYDI_SELECTED_ITEMS_COLLECTION)) {
    selected->addReactor(state.selectedItemsReactor);
  }
  state.vktGlobalReactor = new CMaterialVKTGlobalReactor();
  VKT::Plandor::VKTGlobals::instance().addReactor(state.vktGlobalReactor);
  nydbSetAssetGoodbyeCB(&onAssetGoodbye);
  if (Dovrane* app = dovraneApp(); app != nullptr && app->dropTarget() != nullptr) {
    nyedAddDropTarget(app->dropTarget());
  }
}

// Each reactor is taken off its source before it is deleted, since the source would otherwise call
// a freed object. The UI manager, which was handed the asset library manager, is shut down before
// the reference on that library is released.
void termMaterialSystem() {
  MaterialSystemState& state = materialSystemState();
  if (!state.materialSystemInitialised) return;
  if (NyEditor* editor = hostEditor()) editor->removeReactor(state.edReactor);
  delete state.edReactor;
  state.edReactor = nullptr;
  if (auto* materials = nydiGetKnownCollection(NYDI_MATERIAL_COLLECTION)) {
    materials->removeReactor(state.collectionReactor);
  }
  delete state.collectionReactor;
  state.collectionReactor = nullptr;
  if (auto* selected = nydiGetKnownCollection(NYDI_SELECTED_ITEMS_COLLECTION)) {
    selected->removeReactor(state.selectedItemsReactor);
  }
  delete state.selectedItemsReactor;
  state.selectedItemsReactor = nullptr;
  removeConfigReactor(state);
  VKT::Plandor::VKTGlobals::instance().removeReactor(state.vktGlobalReactor);
  delete state.vktGlobalReactor;
  state.vktGlobalReactor = nullptr;
  MaterialUIManager::Uninitialize();
  if (auto* assets = torvelin::platform::assets::GetIAssetLibraryManager()) assets->releaseReference();
  if (Dovrane* app = dovraneApp(); app != nullptr && app->dropTarget() != nullptr) {
    nyedRemoveDropTarget(app->dropTarget());
  }
  nydbSetAssetGoodbyeCB(nullptr);
  state.materialSystemInitialised = false;
}

// A device that already exists serves as the pattern, so the previews use the same creation
// parameters. Otherwise the kind comes from the graphics configuration: kind 3, for example, gives
// VirtualDeviceDx12.
VKT::Devices::AVirtualDevice* createMaterialVirtualDevice() {
  MaterialSystemState& state = materialSystemState();
  VKT::Plandor::VKTGlobals& globals = VKT::Plandor::VKTGlobals::instance();
  if (!state.gfxToolkitReady) {
    // Done once per load; tearDownMaterialSystem releases this reference when gfxToolkitReady is
    // set.
    globals.addRef();
    globals.initializeGFXToolkit();
    globals.setFragmentLibraryPath(L"VKTFragmentsLibrary.vktf");
    state.gfxToolkitReady = true;
  }
  VKT::Devices::AVirtualDevice* device = nullptr;
  const std::vector<VKT::Devices::AVirtualDevice*> existing = VKT::Devices::Sys::VirtualDevices();
  if (!existing.empty()) {
    VKT::Devices::CreationParameters parameters = existing.front()->GetCreationParameters();
    // The copied parameters name the other device's window, so the host's main window takes its
    // place.
    parameters.window = nyedGetMainWindow();
    device = VKT::Devices::Sys::CreateVirtualDevice(parameters);
  } else {
    const NyGsConfig* config = nygsGetConfig();
    if (!config->isHardwareAccelerationEnabled()) return nullptr;
    const wchar_t* name = deviceNameOfKind(config->getDeviceSettings().deviceKind);
    if (name == nullptr) return nullptr;
    device = VKT::Devices::Sys::DefaultVirtualDevice(nyedGetMainWindow(), VKT::intern(name), false);
  }
  if (device != nullptr) {
    // The cache is switched off explicitly for the other devices, whatever the environment
    // variable says.
    const bool cache = dx12ShaderCacheWanted() && device->GetName() == VKT::intern(L"VirtualDeviceDx12");
    device->SetShaderCacheEnabled(cache);
    device->SetShaderCachePersistent(cache);
  }
  return device;
}

void syncMaterialUiTheme() {
  CoreUIManager* core = CoreUIManager::Instance();
  MaterialUIManager* manager = MaterialUIManager::Instance();
  if (core == nullptr || manager == nullptr) return;
  const std::wstring theme = core->GetThemeName(CNyColorTheme::IsDarkTheme() ? 1 : 3);
  // The theme is set just when it differs, so repeated calls cost no needless theme change.
  if (theme != manager->GetCurrentTheme()) manager->SetCurrentTheme(theme);
}

// Out-of-range values fall back: LUPREC 9 gives precision 4, and INSUNITS 25 uses the entry for 0.
void updateMaterialUiUnits() {
  MaterialUIManager* manager = MaterialUIManager::Instance();
  if (manager == nullptr) return;
  const int luprec = getIntSysVar(L"LUPREC");
  const int precision = luprec >= 0 && luprec <= 8 ? luprec : 4;
  const int insunits = getIntSysVar(L"INSUNITS");
  const int type = kUnitTypes[insunits >= 0 && insunits <= 20 ? size_t(insunits) : 0];
  int symbol = type + kSymbolOffset;
  const int lunits = getIntSysVar(L"LUNITS");
  // LUNITS 2 and 3 give format 2, LUNITS 4 and 5 give 6, and other values 0.
  const int format = lunits == 2 || lunits == 3 ? 2 : lunits == 4 || lunits == 5 ? 6 : 0;
  const bool flag = !(lunits == 1 || lunits == 2 || lunits == 5);
  const int unitmode = getIntSysVar(L"UNITMODE");
  // For LUNITS 3 and 4 the symbol follows UNITMODE instead of INSUNITS, while the type stays as
  // looked up. LUNITS 4 with UNITMODE 0 gives symbol 0x802016, format 6 and a true flag.
  if (lunits == 3 && (unitmode == 0 || unitmode == 1)) symbol = unitmode == 0 ? 0x602016 : 0x502016;
  if (lunits == 4 && (unitmode == 0 || unitmode == 1)) symbol = unitmode == 0 ? 0x802016 : 0x702016;
  manager->SetDistanceUnits(type, symbol, precision, format, flag);
}

void tearDownMaterialSystem() {
  MaterialSystemState& state = materialSystemState();
  if (state.materialUiReady) {
    // This comes before the toolkit reference is released, because it still unregisters a reactor
    // from those globals.
    termMaterialSystem();
    if (state.uiLocaleSet) CoreUIManager::Uninitialize();
    if (state.gfxToolkitReady) VKT::Plandor::VKTGlobals::instance().release();
    state.materialUiReady = state.uiLocaleSet = state.gfxToolkitReady = false;
  }
  // A reactor made by an attempt that found no asset library manager outlives the teardown above;
  // it goes before the kernel it is registered with.
  removeConfigReactor(state);
}

// The pointer is cleared even when the manager has gone, so a later set-up acquires a new kernel.
void releaseMaterialGraphicsKernel() {
  MaterialSystemState& state = materialSystemState();
  if (state.graphicsKernel != nullptr) {
    if (NyGsManager* manager = nygsGetGsManager()) manager->releaseGraphicsKernel(state.graphicsKernel);
  }
  state.graphicsKernel = nullptr;
}
