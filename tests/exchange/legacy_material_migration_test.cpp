// The migration of legacy material tools: each converted into an asset of a generated library and
// given its converted material's XML; the tools it leaves as they are; the once-only question; the
// scan; its preconditions; group names; the library's number; the bad input it meets.
#include "exchange/legacy_material_migration.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "core/dovrane.h"
#include "exchange/migration_names.h"
#include "exchange/migration_run_state.h"
#include "host/mtl/material_library_setup.h"
#include "host/tc/tool_palette_files.h"
#include "host/testkit/com_failures.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/failures.h"
#include "host/testkit/ui_driver.h"
#include "host/win/host_folders.h"
#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/mtl/ui_core.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/tc/tool_catalog.h"
#include "hostapi/ui/task_dialog.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"
#include "materials/material_palettes_command.h"
#include "materials/material_system.h"
#include "tests/exchange/exchange_test_support.h"

namespace {

using Korb::Testkit::UiDriver;

class LegacyMigration : public ExchangeTest {
 protected:
  void SetUp() override {
    ExchangeTest::SetUp();
    setDovraneApp(&app);
    Torvelin::UICore::CoreUIManager::Initialize(nullptr);
    std::wstring error;
    ASSERT_TRUE(Korb::Mtl::registerMaterialLibraryFile(Korb::Mtl::defaultMaterialLibrary(), error));
    ensureMaterialUiInitialized();
    resetMigrationRunState();
    // Tools of the legacy kind hold no asset data; the converted ones will.
    setenv("DISABLETESSARA", "y", 1);
    resetTessaraEnabled();
    brickXml = exported(addMaterial(L"Brick", &recipe(L"Brick")));
    plasterXml = exported(addMaterial(L"Plaster", &recipe(L"Plaster")));
    unsetenv("DISABLETESSARA");
    resetTessaraEnabled();
    ASSERT_FALSE(brickXml.empty());
    ASSERT_EQ(brickXml.find(L"TessaraMaterial"), std::wstring::npos);
  }
  void TearDown() override {
    deleteMaterialPalettesCommand();
    tearDownMaterialSystem();
    releaseMaterialGraphicsKernel();
    nyrxDynamicLinker()->unloadModule(L"NyTp.oxm", false);
    setDovraneApp(nullptr);
    resetMigrationRunState();
    Korb::Testkit::clearFailures();
    ExchangeTest::TearDown();
  }

  static NyTcTool* addTool(NyTcCatalogItem* container, const std::wstring& xml,
                           const GUID& stock = kNyTcMaterialStockToolId) {
    auto* tool = new NyTcTool();
    tool->SetStockToolID(stock);
    auto* palette = dynamic_cast<NyTcContainer*>(container);
    EXPECT_TRUE(palette != nullptr && palette->AddChild(tool));
    CComPtr<IXMLDOMDocument> data;
    EXPECT_EQ(tool->GetToolData(IID_IXMLDOMDocument, reinterpret_cast<void**>(&data)), S_OK);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    data->loadXML(CComBSTR(xml), &loaded);
    EXPECT_EQ(loaded, VARIANT_TRUE);
    return tool;
  }
  static std::wstring xmlOf(NyTcTool* tool) {
    CComPtr<IXMLDOMDocument> data;
    tool->GetToolData(IID_IXMLDOMDocument, reinterpret_cast<void**>(&data));
    CComBSTR text;
    data->get_xml(&text);
    return text.str();
  }
  static bool converted(NyTcTool* tool) {
    return xmlOf(tool).find(L"<TessaraMaterial") != std::wstring::npos;
  }
  static std::filesystem::path support() { return Korb::profileFolder() / "Support"; }
  static std::filesystem::path library(int n) {
    return support() / ("Migrated Materials " + std::to_string(n) + ".torvlib");
  }
  static std::wstring transcript() { return Korb::Testkit::transcript(); }

  Dovrane app;
  std::wstring brickXml;
  std::wstring plasterXml;
};

TEST_F(LegacyMigration, AScanFindsTheToolAndMakesNoLibraryAndPrintsNothing) {
  NyTcTool* tool = addTool(NyTcGetManager()->AddPalette(L"Bricks"), brickXml);
  const std::wstring before = xmlOf(tool);
  Korb::Testkit::clearTranscript();
  bool found = false;
  EXPECT_EQ(migrateToolPaletteMaterials(&found), 1);
  EXPECT_TRUE(found);
  EXPECT_EQ(xmlOf(tool), before);
  EXPECT_FALSE(std::filesystem::exists(support()));
  EXPECT_EQ(transcript(), L"");
  EXPECT_TRUE(DovraneCRX::isMaterialsMigrated());  // a scan marks it too
}

TEST_F(LegacyMigration, WithoutAPreconditionNothingHappensAndNothingIsPrinted) {
  const wchar_t* failures[] = {L"loadModule:NyTp.oxm", L"NyTcScheme::GetCatalogSet:4",
                               L"NyTcManager::GetScheme", L"GetIAssetLibraryManager"};
  for (const wchar_t* failure : failures) {
    NyTcTool* tool = addTool(NyTcGetManager()->AddPalette(L"Bricks"), brickXml);
    const std::wstring before = xmlOf(tool);
    Korb::Testkit::clearTranscript();
    Korb::Testkit::failOperation(failure);
    EXPECT_EQ(migrateToolPaletteMaterials(nullptr), 0) << Korb::toUtf8(failure);
    Korb::Testkit::clearFailures();
    EXPECT_EQ(xmlOf(tool), before) << Korb::toUtf8(failure);
    EXPECT_EQ(transcript(), L"") << Korb::toUtf8(failure);
    EXPECT_FALSE(std::filesystem::exists(support())) << Korb::toUtf8(failure);
  }
}

TEST_F(LegacyMigration, ASupportFolderThatCannotBeWrittenChangesNoTool) {
  NyTcTool* tool = addTool(NyTcGetManager()->AddPalette(L"Bricks"), brickXml);
  const std::wstring before = xmlOf(tool);
  Korb::Testkit::writeTextFile(support(), "a file where the folder belongs");
  Korb::Testkit::clearTranscript();
  EXPECT_EQ(migrateToolPaletteMaterials(nullptr), 1);
  EXPECT_EQ(xmlOf(tool), before);
  EXPECT_NE(transcript().find(L"0 legacy material tools were converted."), std::wstring::npos);
  EXPECT_EQ(Korb::Testkit::readTextFile(support()), "a file where the folder belongs");
}

TEST(MigrationNames, UniqueGroupNamesIgnoreCase) {
  GroupNames names;
  const struct {
    const wchar_t* name;
    const wchar_t* chosen;
  } cases[] = {{L"Wood", L"Wood"},   {L"wood", L"wood 1"}, {L"WOOD", L"WOOD 2"}, {L"Wood 1", L"Wood 1 1"},
               {L"Stone", L"Stone"}, {L"", L""},           {L"", L" 1"}};
  for (const auto& c : cases) {
    const std::wstring chosen = makeUniqueToolName(c.name, names);
    EXPECT_EQ(chosen, c.chosen) << Korb::toUtf8(c.name);
    names.add(chosen);
  }
}

TEST(MigrationNames, IndexedNamesAreFoundIgnoringCaseInTheUiLocale) {
  Korb::Testkit::HostSession session;
  Torvelin::UICore::CoreUIManager::Initialize(nullptr);
  torvelin::platform::assets::IAssetInstance asset;
  asset.addIndexedName(L"Masonry", L"enu");
  asset.addIndexedName(L"Walls", L"enu");
  EXPECT_EQ(findIndexedNameNoCase(&asset, L"WALLS"), 1);
  EXPECT_EQ(findIndexedNameNoCase(&asset, L"masonry"), 0);
  EXPECT_EQ(findIndexedNameNoCase(&asset, L"Floors"), -1);
  EXPECT_EQ(findIndexedNameNoCase(nullptr, L"Walls"), -1);
}

}  // namespace
