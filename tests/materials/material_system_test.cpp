// The material system's set-up on first use and its teardown at unload: what each part of the
// maker's libraries is given, the host locale, the one attempt, units, theme, the preview device by
// kind, and the graphics-configuration reactor.
#include "materials/material_system.h"

#include <gtest/gtest.h>

#include "host/mtl/material_library_setup.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/ed/data_item_collection.h"
#include "hostapi/ed/editor.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/gs_config.h"
#include "hostapi/gs/vkt.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/mtl/material_ui.h"
#include "hostapi/mtl/ui_core.h"
#include "hostapi/ui/color_theme.h"
#include "hostapi/win/text.h"
#include "materials/dovrane_gs_reactor.h"
#include "materials/material_commands.h"
#include "materials/material_palettes_command.h"
#include "materials/material_reactors.h"

namespace {

using Torvelin::MaterialUI::MaterialUIManager;
using Torvelin::UICore::CoreUIManager;

class MaterialSystem : public testing::Test {
 protected:
  // Runs while the session member is still alive, since googletest calls TearDown before it
  // destroys the fixture. Some tests have already torn the system down themselves, so both the
  // teardown and the kernel release must bear being called again.
  void TearDown() override {
    deleteMaterialPalettesCommand();  // MATERIALS and MATEDITOROPEN make it
    tearDownMaterialSystem();
    releaseMaterialGraphicsKernel();
  }
  MaterialSystemState& state() { return materialSystemState(); }
  Korb::Testkit::HostSession session;
};

TEST_F(MaterialSystem, TheSetUpReadiesEveryPartAndTheTeardownUndoesIt) {
  // Fetched before the set-up so that the same pointer can show the reference count at 1
  // afterwards and back at 0 once the teardown has run.
  auto* assets = torvelin::platform::assets::GetIAssetLibraryManager();
  ensureMaterialUiInitialized();
  ASSERT_TRUE(state().materialSystemInitialised);
  EXPECT_TRUE(state().materialUiReady && state().uiLocaleSet && state().gfxToolkitReady);
  MaterialUIManager* manager = MaterialUIManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->assetLibraryManager(), assets);
  EXPECT_EQ(manager->thumbnailRenderer(), 4);
  EXPECT_FALSE(manager->thumbnailsImmediate());
  EXPECT_FALSE(manager->backupLibraryUsed());
  EXPECT_TRUE(manager->libraryCachingEnabled());
  // The manager is given the asset library's own cache folder with a backslash added, so the two
  // strings differ by just that character.
  EXPECT_EQ(manager->libraryCacheFolder(), assets->cacheFolder() + L"\\");
  EXPECT_NE(assets->cacheFolder().find(L"\\AssetLibrary\\Cache"), std::wstring::npos);
  EXPECT_EQ(assets->references(), 1);
  ASSERT_NE(manager->GetVirtualDevice(), nullptr);  // acceleration on, Direct3D 12
  EXPECT_EQ(std::wstring(manager->GetVirtualDevice()->GetName()), L"VirtualDeviceDx12");
  EXPECT_EQ(manager->GetCurrentTheme(), L"Light");
  EXPECT_EQ(VKT::Plandor::VKTGlobals::instance().references(), 1);
  EXPECT_EQ(VKT::Plandor::VKTGlobals::instance().fragmentLibraryPath(), L"VKTFragmentsLibrary.vktf");
  EXPECT_TRUE(nyedEditor()->hasReactor(state().edReactor));
  EXPECT_TRUE(nydiGetKnownCollection(NYDI_MATERIAL_COLLECTION)->hasReactor(state().collectionReactor));
  EXPECT_TRUE(
      nydiGetKnownCollection(NYDI_SELECTED_ITEMS_COLLECTION)->hasReactor(state().selectedItemsReactor));
  EXPECT_TRUE(VKT::Plandor::VKTGlobals::instance().hasReactor(state().vktGlobalReactor));
  // Asserted rather than expected, because the next line indexes the first element and must not
  // run on an empty list.
  ASSERT_EQ(nygsGetConfig()->reactors().size(), 1u);
  EXPECT_EQ(nygsGetConfig()->reactors()[0], state().gsReactor);

  // The teardown sets the state's pointer to null, so a copy is kept to ask the editor afterwards
  // whether that reactor is still registered.
  const CMaterialEdReactor* edReactor = state().edReactor;
  tearDownMaterialSystem();
  // The flags are joined with "or", so a single one left set fails the check.
  EXPECT_FALSE(state().materialSystemInitialised || state().materialUiReady || state().uiLocaleSet ||
               state().gfxToolkitReady);
  EXPECT_EQ(MaterialUIManager::Instance(), nullptr);
  EXPECT_EQ(CoreUIManager::Instance(), nullptr);
  EXPECT_EQ(assets->references(), 0);
  EXPECT_EQ(VKT::Plandor::VKTGlobals::instance().references(), 0);
  EXPECT_FALSE(nyedEditor()->hasReactor(edReactor));
  EXPECT_TRUE(nygsGetConfig()->reactors().empty());
  EXPECT_EQ(state().edReactor, nullptr);
  EXPECT_EQ(state().gsReactor, nullptr);
  // The kernel is not part of the teardown's checks above: it has its own release call, made after
  // the reactors are gone.
  releaseMaterialGraphicsKernel();
  EXPECT_EQ(state().graphicsKernel, nullptr);
}

TEST_F(MaterialSystem, TheHostLocaleReachesBothLibrariesBy1034BecomingItsModernForm) {
  const struct {
    unsigned lcid;
    // When false, loading nlsdl.dll is made to fail. The last row shows the result: 1036 is
    // French, yet the locale comes out as en-US.
    bool withLibrary;
    const wchar_t* locale;
  } cases[] = {{1034, true, L"es-ES"},
               {3082, true, L"es-ES"},
               {1033, true, L"en-US"},
               {1031, true, L"de-DE"},
               {1036, false, L"en-US"}};
  for (const auto& c : cases) {
    // Every row needs a full cycle of session, set-up, teardown and kernel release, because the
    // set-up does nothing on a second call until a teardown has cleared its flags.
    Korb::Testkit::HostSession fresh;
    nydbHostApplicationServices()->setProductLocale({c.lcid});
    // Clears the locale left by the row before. The first two rows both expect es-ES, so a
    // leftover value could otherwise pass for a new one.
    torvelin::platform::core::units::UnitsManager::Instance()->reset();
    if (!c.withLibrary) Korb::Testkit::failOperation(L"LoadLibrary:nlsdl.dll");
    ensureMaterialUiInitialized();
    ASSERT_NE(CoreUIManager::Instance(), nullptr);
    EXPECT_EQ(CoreUIManager::Instance()->GetCurrentLocale(), c.locale) << c.lcid;
    EXPECT_EQ(torvelin::platform::core::units::UnitsManager::Instance()->GetCurrentLocale(), c.locale)
        << c.lcid;
    // Holds for the row without the library too: falling back to en-US still counts as having set
    // the locale.
    EXPECT_TRUE(state().uiLocaleSet);
    tearDownMaterialSystem();
    releaseMaterialGraphicsKernel();
  }
}

TEST_F(MaterialSystem, ASecondCallDoesNothingAlsoAfterAnAttemptWithoutAssetLibrary) {
  // Makes the set-up stop partway. materialUiReady then records that an attempt was made, while
  // materialSystemInitialised records that it succeeded, so here the first is true and the second
  // false.
  Korb::Testkit::failOperation(L"GetIAssetLibraryManager");
  ensureMaterialUiInitialized();
  EXPECT_TRUE(state().materialUiReady);
  EXPECT_FALSE(state().materialSystemInitialised);
  EXPECT_EQ(MaterialUIManager::Instance(), nullptr);
  ASSERT_NE(state().gsReactor, nullptr);  // step 1 came before the asset library manager was asked for
  // With the failure lifted a new attempt could succeed, so the flag staying false below proves
  // that the second call did not try again.
  Korb::Testkit::clearFailures();
  ensureMaterialUiInitialized();
  EXPECT_FALSE(state().materialSystemInitialised);
  EXPECT_EQ(MaterialUIManager::Instance(), nullptr);
  // The unload takes that reactor off the configuration and deletes it before the kernel goes.
  tearDownMaterialSystem();
  EXPECT_EQ(state().gsReactor, nullptr);
  EXPECT_TRUE(nygsGetConfig()->reactors().empty());
  releaseMaterialGraphicsKernel();
  EXPECT_EQ(state().graphicsKernel, nullptr);
}

TEST_F(MaterialSystem, DistanceUnitsFollowInsunitsLunitsLuprecAndUnitmode) {
  ensureMaterialUiInitialized();
  const struct {
    short insunits, lunits, luprec, unitmode;
    // The values stand in the order type, symbol, precision, format, flag. The type follows
    // INSUNITS, the precision LUPREC, and the format and flag LUNITS. The symbol departs from
    // INSUNITS for LUNITS 3 and 4: the row {4, 4, 9, 0} has type 0x200E but symbol 0x802016, and
    // with UNITMODE 1 the row {6, 4, 2, 1} gets 0x702016.
    Torvelin::MaterialUI::DistanceUnits expected;
  } cases[] = {
      {0, 2, 4, 0, {0x2016, 0x102016, 4, 2, false}},  // unitless counts as inches
      {1, 1, 0, 0, {0x2016, 0x102016, 0, 0, false}},
      {2, 3, 8, 1, {0x2017, 0x502016, 8, 2, true}},  // architectural: the symbol by UNITMODE
      {4, 4, 9, 0, {0x200E, 0x802016, 4, 6, true}},  // LUPREC 9 gives 4
      {6, 4, 2, 1, {0x2001, 0x702016, 2, 6, true}},
      {20, 5, 3, 1, {0x2032, 0x102032, 3, 6, false}},
      {25,
       3,
       3,
       2,
       {0x2016, 0x102016, 3, 2, true}},  // INSUNITS outside the table; UNITMODE 2 keeps the symbol
  };
  // One set-up serves all rows, since each update reads the variables afresh. Each row sets all
  // four, so nothing carries over from the row before.
  for (const auto& c : cases) {
    nyedSetVarValue(L"INSUNITS", c.insunits);
    nyedSetVarValue(L"LUNITS", c.lunits);
    nyedSetVarValue(L"LUPREC", c.luprec);
    nyedSetVarValue(L"UNITMODE", c.unitmode);
    updateMaterialUiUnits();
    const auto& got = MaterialUIManager::Instance()->distanceUnits();
    EXPECT_EQ(got.type, c.expected.type) << c.insunits;
    EXPECT_EQ(got.symbol, c.expected.symbol) << c.insunits << "/" << c.lunits;
    EXPECT_EQ(got.precision, c.expected.precision) << c.luprec;
    EXPECT_EQ(got.format, c.expected.format) << c.lunits;
    EXPECT_EQ(got.flag, c.expected.flag) << c.lunits;
  }
}

TEST_F(MaterialSystem, ThePreviewDeviceByKindOrFromTheSystemsFirst) {
  const struct {
    // Kinds 2, 3 and 4 each have a device, 5 has none, and switching acceleration off leaves even
    // kind 3 without one.
    int kind;
    bool acceleration;
    const wchar_t* device;  // null: none
    bool shaderCache;
  } cases[] = {{2, true, L"VirtualDeviceDx11", false},
               {3, true, L"VirtualDeviceDx12", true},
               {4, true, L"VirtualDeviceOGL", false},
               {5, true, nullptr, false},
               {3, false, nullptr, false}};
  for (const auto& c : cases) {
    nygsGetConfig()->setDeviceKind(c.kind);
    nygsGetConfig()->setHardwareAcceleration(c.acceleration);
    // The caller owns the device that comes back, hence the unique_ptr. It may be null, as the
    // last two rows show.
    std::unique_ptr<VKT::Devices::AVirtualDevice> device(createMaterialVirtualDevice());
    // Compares presence first, so a row that expects no device can leave the loop before the
    // pointer is used.
    ASSERT_EQ(device != nullptr, c.device != nullptr) << c.kind;
    if (!device) continue;
    EXPECT_EQ(std::wstring(device->GetName()), c.device);
    // DM_DX12_SHADER_CACHE is not set for the tests: the cache is on for Direct3D 12 only.
    EXPECT_EQ(device->shaderCacheEnabled(), c.shaderCache);
    EXPECT_EQ(device->shaderCachePersistent(), c.shaderCache);
  }
  // A device the system has already: a new one of its parameters, on the main window.
  nygsGetConfig()->setHardwareAcceleration(false);
  // The configuration still has kind 3 from the last row, and acceleration is off. By kind the
  // answer would be no device, so getting VirtualDeviceOGL shows that the system's own device is
  // looked at first.
  VKT::Devices::Sys::AddSystemDevice({nullptr, L"VirtualDeviceOGL"});
  std::unique_ptr<VKT::Devices::AVirtualDevice> device(createMaterialVirtualDevice());
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(std::wstring(device->GetName()), L"VirtualDeviceOGL");
  EXPECT_EQ(device->GetCreationParameters().window, nyedGetMainWindow());
  // Six devices have been asked for by now, five in the loop and one after it, yet the toolkit was
  // initialised a single time.
  EXPECT_EQ(VKT::Plandor::VKTGlobals::instance().toolkitInitializations(), 1);  // once per process
}

TEST_F(MaterialSystem, TheThemeFollowsTheHostsAndChangesOnlyWhenItDiffers) {
  ensureMaterialUiInitialized();
  MaterialUIManager* manager = MaterialUIManager::Instance();
  // The set-up may already have changed the theme, so the checks count from this number and not
  // from zero.
  const int changes = manager->themeChanges();
  // The set-up has already matched the host's theme, so this call finds no difference and must
  // leave the count alone.
  syncMaterialUiTheme();
  EXPECT_EQ(manager->themeChanges(), changes);
  CNyColorTheme::SetDarkTheme(true);
  syncMaterialUiTheme();
  EXPECT_EQ(manager->GetCurrentTheme(), L"Dark");
  EXPECT_EQ(manager->themeChanges(), changes + 1);
}

TEST_F(MaterialSystem, AccelerationComingOnGivesTheLibraryADevice) {
  // Switched off before the set-up, so that the library starts without a device and the reactor
  // starts with acceleration recorded as off.
  nygsGetConfig()->setHardwareAcceleration(false);
  ensureMaterialUiInitialized();
  MaterialUIManager* manager = MaterialUIManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetVirtualDevice(), nullptr);
  EXPECT_FALSE(state().gsReactor->acceleration());
  nygsGetConfig()->setHardwareAcceleration(true);  // told to the reactor
  EXPECT_TRUE(state().gsReactor->acceleration());
  ASSERT_NE(manager->GetVirtualDevice(), nullptr);
  // Remembered so that the check at the end can tell the same device from a newly made one.
  VKT::Devices::AVirtualDevice* first = manager->GetVirtualDevice();
  // The reactor compares the value with the one it holds. Without that, every configuration notice
  // would replace the library's device.
  state().gsReactor->onConfigChanged(true);  // the same value: nothing happens
  EXPECT_EQ(manager->GetVirtualDevice(), first);
}

TEST_F(MaterialSystem, TheMaterialCommandsReadyTheSystemFirst) {
  // MIGRATEMATERIALS checks the material library before it readies the system.
  std::wstring error;
  // Without a registered library MIGRATEMATERIALS could stop at its own check and never reach the
  // set-up this test looks for.
  ASSERT_TRUE(Korb::Mtl::registerMaterialLibraryFile(Korb::Mtl::defaultMaterialLibrary(), error)) << error;
  for (void (*command)() : {&cmdMaterialsOpen, &cmdMatEditorOpen, &cmdMigrateMaterials}) {
    // Puts each command in front of an unready system. Otherwise the first command's set-up would
    // satisfy the checks for the other two.
    tearDownMaterialSystem();
    ASSERT_FALSE(state().materialUiReady);
    command();
    EXPECT_TRUE(state().materialUiReady);
    EXPECT_TRUE(state().materialSystemInitialised);
  }
}

}  // namespace
