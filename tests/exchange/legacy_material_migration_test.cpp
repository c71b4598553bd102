// The migration of legacy material tools: each converted into an asset of a
// generated library and given its converted material's XML; the tools it leaves
// as they are; the once-only question; the scan; its preconditions; group
// names; the library's number; the bad input it meets.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "core/dovrane.h"
#include "exchange/legacy_material_migration.h"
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

// Rows of a query on a library file as "a|b" lines, read with SQLite itself.
std::vector<std::string> rows(const std::filesystem::path &file,
                              const char *sql) {
  // The file is opened read-only, so checking a library that is missing does not create it; the
  // result is then an empty list and the caller's comparison fails.
  std::vector<std::string> lines;
  sqlite3 *db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    // A query that does not compile leaves the statement null and yields no lines. Stepping also
    // ends at the first result that is not a row.
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
      std::string line;
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        // A NULL column becomes empty text, so it still takes its place between the bars.
        const auto *text = sqlite3_column_text(statement, i);
        line += (i ? "|" : "") +
                std::string(text ? reinterpret_cast<const char *>(text) : "");
      }
      lines.push_back(line);
    }
    sqlite3_finalize(statement);
  }
  // SQLite can hand back a handle even when opening fails, so the close stands outside the success
  // branch.
  sqlite3_close(db);
  return lines;
}

// Prepares the application, the UI manager and the default material library, then exports two
// materials in the old form. The tests put brickXml and plasterXml into tools through addTool, run
// the migration and compare the tools by xmlOf or converted.
class LegacyMigration : public ExchangeTest {
protected:
  void SetUp() override {
    ExchangeTest::SetUp();
    setDovraneApp(&app);
    Torvelin::UICore::CoreUIManager::Initialize(nullptr);
    std::wstring error;
    ASSERT_TRUE(Korb::Mtl::registerMaterialLibraryFile(
        Korb::Mtl::defaultMaterialLibrary(), error));
    ensureMaterialUiInitialized();
    resetMigrationRunState();
    // Tools of the legacy kind hold no asset data; the converted ones will.
    setenv("DISABLETESSARA", "y", 1);
    // The reset has to follow each change of the variable for the new value to count. The setting
    // is off only for the two exports below, so the migration under test runs with it on again.
    resetTessaraEnabled();
    brickXml = exported(addMaterial(L"Brick", &recipe(L"Brick")));
    plasterXml = exported(addMaterial(L"Plaster", &recipe(L"Plaster")));
    unsetenv("DISABLETESSARA");
    resetTessaraEnabled();
    ASSERT_FALSE(brickXml.empty());
    // If the export already held the converted element, converted() would be true before a run and
    // the tests would prove nothing. A fatal failure here skips the test body, but TearDown still
    // runs.
    ASSERT_EQ(brickXml.find(L"TessaraMaterial"), std::wstring::npos);
  }
  void TearDown() override {
    deleteMaterialPalettesCommand();
    tearDownMaterialSystem();
    releaseMaterialGraphicsKernel();
    // A migration run loads this module, so it is unloaded here to let the next test start without
    // it.
    nyrxDynamicLinker()->unloadModule(L"NyTp.oxm", false);
    setDovraneApp(nullptr);
    resetMigrationRunState();
    // Drops a failure that is still armed when a test stops early, so it cannot fire in the next
    // one.
    Korb::Testkit::clearFailures();
    ExchangeTest::TearDown();
  }

  // The default stock id marks a material tool; passing another GUID makes a tool the migration
  // must pass over. Tests keep the returned pointer and do not delete it.
  static NyTcTool *addTool(NyTcCatalogItem *container, const std::wstring &xml,
                           const GUID &stock = kNyTcMaterialStockToolId) {
    auto *tool = new NyTcTool();
    tool->SetStockToolID(stock);
    auto *palette = dynamic_cast<NyTcContainer *>(container);
    EXPECT_TRUE(palette != nullptr && palette->AddChild(tool));
    CComPtr<IXMLDOMDocument> data;
    // The XML is loaded into the document the tool itself hands out, so the load changes the tool
    // in place and xmlOf reads the same data later.
    EXPECT_EQ(tool->GetToolData(IID_IXMLDOMDocument,
                                reinterpret_cast<void **>(&data)),
              S_OK);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    data->loadXML(CComBSTR(xml), &loaded);
    EXPECT_EQ(loaded, VARIANT_TRUE);
    return tool;
  }
  // The text is what the DOM writes, which may differ in layout from the string given to addTool.
  // Compare it only with an earlier result of this method.
  static std::wstring xmlOf(NyTcTool *tool) {
    CComPtr<IXMLDOMDocument> data;
    tool->GetToolData(IID_IXMLDOMDocument, reinterpret_cast<void **>(&data));
    CComBSTR text;
    data->get_xml(&text);
    return text.str();
  }
  static bool converted(NyTcTool *tool) {
    return xmlOf(tool).find(L"<TessaraMaterial") != std::wstring::npos;
  }
  static std::filesystem::path support() {
    return Korb::profileFolder() / "Support";
  }
  static std::filesystem::path library(int n) {
    return support() / ("Migrated Materials " + std::to_string(n) + ".torvlib");
  }
  static std::wstring transcript() { return Korb::Testkit::transcript(); }

  // The host keeps a pointer to this object from SetUp on; TearDown sets it to null before the
  // member is destroyed.
  Dovrane app;
  std::wstring brickXml;
  std::wstring plasterXml;
};

TEST_F(LegacyMigration,
       EveryLegacyToolBecomesAnAssetOfTheNewLibraryInItsPalettesGroup) {
  NyTcManager *catalogs = NyTcGetManager();
  // Group names clash without regard to case. "wood" becomes "wood 1", and the second "Wood"
  // becomes "Wood 2" because 1 is taken by then. The palette without a name gets the group
  // "Materials".
  NyTcPalette *wood = catalogs->AddPalette(L"Wood");
  NyTcPalette *lower = catalogs->AddPalette(L"wood");
  NyTcPalette *again = catalogs->AddPalette(L"Wood");
  NyTcPalette *unnamed = catalogs->AddPalette(L"");
  NyTcTool *first = addTool(wood, brickXml);
  NyTcTool *second = addTool(wood, plasterXml);
  NyTcTool *third = addTool(lower, brickXml);
  NyTcTool *fourth = addTool(again, plasterXml);
  NyTcTool *fifth = addTool(unnamed, brickXml);
  // Left alone: a tool converted already, and a tool of another stock tool.
  const std::wstring done =
      L"<Material><TessaraMaterial name=\"X\"/><StandardMtl "
      L"name=\"Done\"/></Material>";
  NyTcTool *already = addTool(wood, done);
  // This tool holds the same legacy XML as the first, so only its stock id can be the reason it is
  // left alone.
  NyTcTool *foreign =
      addTool(wood, brickXml, GUID{0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}});
  const std::wstring alreadyBefore = xmlOf(already);
  const std::wstring foreignBefore = xmlOf(foreign);
  Korb::Testkit::clearTranscript();

  // A null argument asks for the real conversion; a pointer to a bool asks for a scan only.
  EXPECT_EQ(migrateToolPaletteMaterials(nullptr), 1);

  // The five are two tools in the first palette and one in each of the other three. The converted
  // tool and the foreign one are not counted.
  EXPECT_NE(transcript().find(L"5 legacy material tools were converted."),
            std::wstring::npos)
      << Korb::toUtf8(transcript());
  for (NyTcTool *tool : {first, second, third, fourth, fifth})
    EXPECT_TRUE(converted(tool)) << Korb::toUtf8(xmlOf(tool));
  EXPECT_EQ(xmlOf(already), alreadyBefore);
  EXPECT_EQ(xmlOf(foreign), foreignBefore);
  EXPECT_TRUE(DovraneCRX::isMaterialsMigrated());
  ASSERT_TRUE(std::filesystem::is_regular_file(library(1)));
  // Sorting by rowid gives the order in which the assets were added, which follows the palettes
  // and the tools within them. Without it SQL promises no order, and the list comparison could
  // fail at random.
  EXPECT_EQ(
      rows(library(1), "SELECT n.name, i.name FROM asset_names n JOIN "
                       "indexed_names i USING (asset_id) "
                       "JOIN assets a ON a.id = n.asset_id ORDER BY a.rowid"),
      (std::vector<std::string>{"Brick|Wood", "Plaster|Wood", "Brick|wood 1",
                                "Plaster|Wood 2", "Brick|Materials"}));
  // The library is shown in the browser, and the palettes are kept with their
  // new XML.
  const auto *manager = torvelin::platform::assets::GetIAssetLibraryManager();
  EXPECT_NE(manager->library(Korb::hostPath(library(1))), nullptr);
  EXPECT_NE(Korb::Testkit::readTextFile(Korb::toolPaletteFile(*wood))
                .find("TessaraMaterial"),
            std::string::npos);
  EXPECT_NE(Korb::Testkit::readTextFile(Korb::toolPaletteFile(*unnamed))
                .find("TessaraMaterial"),
            std::string::npos);
}

TEST_F(LegacyMigration, ARunWithTheFirstLibraryPresentWritesTheNext) {
  addTool(NyTcGetManager()->AddPalette(L"Bricks"), brickXml);
  std::filesystem::create_directories(support());
  // The text is no database, so the number must be passed over because the file exists, not
  // because of what it holds.
  Korb::Testkit::writeTextFile(library(1), "someone's own");
  EXPECT_EQ(migrateToolPaletteMaterials(nullptr), 1);
  EXPECT_EQ(Korb::Testkit::readTextFile(library(1)), "someone's own");
  EXPECT_EQ(rows(library(2), "SELECT name FROM asset_names"),
            std::vector<std::string>{"Brick"});
}

TEST_F(LegacyMigration, AScanFindsTheToolAndMakesNoLibraryAndPrintsNothing) {
  NyTcTool *tool = addTool(NyTcGetManager()->AddPalette(L"Bricks"), brickXml);
  const std::wstring before = xmlOf(tool);
  Korb::Testkit::clearTranscript();
  // Starts as false, so a true afterwards proves that the scan wrote it.
  bool found = false;
  EXPECT_EQ(migrateToolPaletteMaterials(&found), 1);
  EXPECT_TRUE(found);
  EXPECT_EQ(xmlOf(tool), before);
  // The check is on the whole folder: a scan must not even create the place where libraries go.
  EXPECT_FALSE(std::filesystem::exists(support()));
  EXPECT_EQ(transcript(), L"");
  EXPECT_TRUE(DovraneCRX::isMaterialsMigrated()); // a scan marks it too
}

TEST_F(LegacyMigration, WithoutAPreconditionNothingHappensAndNothingIsPrinted) {
  // Each entry names a host operation the run needs before it may touch a tool. One fails per
  // round, and every round expects the same quiet refusal.
  const wchar_t *failures[] = {
      L"loadModule:NyTp.oxm", L"NyTcScheme::GetCatalogSet:4",
      L"NyTcManager::GetScheme", L"GetIAssetLibraryManager"};
  for (const wchar_t *failure : failures) {
    NyTcTool *tool = addTool(NyTcGetManager()->AddPalette(L"Bricks"), brickXml);
    const std::wstring before = xmlOf(tool);
    Korb::Testkit::clearTranscript();
    // The failure is armed only after the palette and tool are made, since making them uses the
    // tool manager too. It is cleared again before the tool is read back.
    Korb::Testkit::failOperation(failure);
    // 0 means that the run could not start. A run that starts but converts nothing still returns
    // 1, as the test with the blocked Support folder shows.
    EXPECT_EQ(migrateToolPaletteMaterials(nullptr), 0) << Korb::toUtf8(failure);
    Korb::Testkit::clearFailures();
    EXPECT_EQ(xmlOf(tool), before) << Korb::toUtf8(failure);
    EXPECT_EQ(transcript(), L"") << Korb::toUtf8(failure);
    EXPECT_FALSE(std::filesystem::exists(support())) << Korb::toUtf8(failure);
  }
}

// The once-only offer: who is asked, and whether anything is converted.
TEST_F(LegacyMigration, TheOnceOnlyOfferAsksAtMostOnce) {
  // Of the two answers, 1001 converts and 1002 declines. The first two rows must decide without a
  // dialog, one by the flag and one by the remembered answer.
  const struct {
    const char *name;
    bool migratedBefore;
    int remembered; // 0: none
    int answer;     // 0: the dialog must not be shown
    bool converts;
  } cases[] = {
      {"flag set", true, 0, 0, false},
      {"remembered 1002", false, 1002, 0, false},
      {"answered 1002", false, 0, 1002, false},
      {"answered 1001", false, 0, 1001, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    NyTcGetManager()->clear();
    NyTcTool *tool = addTool(NyTcGetManager()->AddPalette(L"Bricks"), brickXml);
    // Set in every round, because the round before leaves the flag true.
    DovraneCRX::setMaterialMigrated(c.migratedBefore);
    RyHideableDialogSettings *settings =
        RyTaskDialog::GetHideableDialogSettingsDictionary();
    settings->Remove(L"MaterialUI.MigrateMaterial");
    if (c.remembered != 0)
      settings->SetResult(L"MaterialUI.MigrateMaterial", c.remembered);
    // The driver's list of dialogs keeps growing over the rounds, so only the difference from this
    // count tells whether one was shown.
    const std::size_t before = UiDriver::instance().taskDialogs().size();
    // The answer has to be waiting before the call that opens the dialog.
    if (c.answer != 0)
      UiDriver::instance().answerTaskDialog(c.answer);

    EXPECT_EQ(migrateLegacyMaterialsOnce(), 1);

    const auto &shown = UiDriver::instance().taskDialogs();
    EXPECT_EQ(shown.size() - before, c.answer != 0 ? 1u : 0u);
    if (shown.size() > before) {
      EXPECT_EQ(shown.back().id, L"MaterialUI.MigrateMaterial");
    }
    EXPECT_EQ(converted(tool), c.converts);
    // The flag is set after a refusal as well, so declining also settles the question for good.
    EXPECT_TRUE(DovraneCRX::isMaterialsMigrated());
    // Asked again: the flag answers at once.
    const std::size_t asked = UiDriver::instance().taskDialogs().size();
    EXPECT_EQ(migrateLegacyMaterialsOnce(), 1);
    EXPECT_EQ(UiDriver::instance().taskDialogs().size(), asked);
    // Takes away the remembered answer, so it cannot decide a later round or test.
    settings->Remove(L"MaterialUI.MigrateMaterial");
  }
}

TEST_F(LegacyMigration, AToolThatDoesNotConvertStaysAsItWasAndTheNextConverts) {
  NyTcPalette *palette = NyTcGetManager()->AddPalette(L"Mixed");
  // A material element without a name makes no material; the object model
  // failing once fails the tool it meets.
  NyTcTool *nameless =
      addTool(palette, L"<Material><ArchitecturalMaterial/></Material>");
  NyTcTool *comError = addTool(palette, plasterXml);
  NyTcTool *good = addTool(palette, brickXml);
  const std::wstring namelessBefore = xmlOf(nameless);
  const std::wstring comErrorBefore = xmlOf(comError);
  const Korb::Testkit::ComFailureScope failures;
  // The failure fires once, and the plaster tool has to be the one that meets it. Were it spent on
  // the nameless tool, the plaster tool would convert and the comparison below would fail.
  Korb::Testkit::failComOperation(L"CoCreateInstance:ILegacyMaterialSerializer",
                                  E_FAIL, 1);
  Korb::Testkit::clearTranscript();

  EXPECT_EQ(migrateToolPaletteMaterials(nullptr), 1);

  EXPECT_EQ(xmlOf(nameless), namelessBefore);
  EXPECT_EQ(xmlOf(comError), comErrorBefore);
  EXPECT_TRUE(converted(good));
  EXPECT_NE(transcript().find(L"1 legacy material tools were converted."),
            std::wstring::npos);
  // Only the converted tool has an asset, so the tools that failed leave no entry behind in the
  // library.
  EXPECT_EQ(rows(library(1), "SELECT name FROM asset_names"),
            std::vector<std::string>{"Brick"});
}

TEST_F(LegacyMigration, ASupportFolderThatCannotBeWrittenChangesNoTool) {
  NyTcTool *tool = addTool(NyTcGetManager()->AddPalette(L"Bricks"), brickXml);
  const std::wstring before = xmlOf(tool);
  // With a plain file at this path, the folder cannot be created and no library can be written
  // below it.
  Korb::Testkit::writeTextFile(support(), "a file where the folder belongs");
  Korb::Testkit::clearTranscript();
  // The run did start, so it returns 1 and reports a count of 0.
  EXPECT_EQ(migrateToolPaletteMaterials(nullptr), 1);
  EXPECT_EQ(xmlOf(tool), before);
  EXPECT_NE(transcript().find(L"0 legacy material tools were converted."),
            std::wstring::npos);
  EXPECT_EQ(Korb::Testkit::readTextFile(support()),
            "a file where the folder belongs");
}

TEST(MigrationNames, UniqueGroupNamesIgnoreCase) {
  GroupNames names;
  const struct {
    const wchar_t *name;
    // The rows build on each other, as each chosen name joins the set. For "WOOD", both "Wood" and
    // "wood 1" are taken, which leaves "WOOD 2". "Wood 1" is taken as well and gets a number of
    // its own: "Wood 1 1". An empty name is free once and then becomes " 1".
    const wchar_t *chosen;
  } cases[] = {{L"Wood", L"Wood"},   {L"wood", L"wood 1"},
               {L"WOOD", L"WOOD 2"}, {L"Wood 1", L"Wood 1 1"},
               {L"Stone", L"Stone"}, {L"", L""},
               {L"", L" 1"}};
  for (const auto &c : cases) {
    const std::wstring chosen = makeUniqueToolName(c.name, names);
    EXPECT_EQ(chosen, c.chosen) << Korb::toUtf8(c.name);
    names.add(chosen);
  }
}

TEST(MigrationNames, IndexedNamesAreFoundIgnoringCaseInTheUiLocale) {
  // This test has no fixture, so it makes its own session and starts the UI manager, which the
  // lookup needs for its locale.
  Korb::Testkit::HostSession session;
  Torvelin::UICore::CoreUIManager::Initialize(nullptr);
  torvelin::platform::assets::IAssetInstance asset;
  asset.addIndexedName(L"Masonry", L"enu");
  asset.addIndexedName(L"Walls", L"enu");
  // The result is the position in the order of adding, so "Masonry" is 0 and "Walls" is 1. Both an
  // unknown name and a null asset give -1.
  EXPECT_EQ(findIndexedNameNoCase(&asset, L"WALLS"), 1);
  EXPECT_EQ(findIndexedNameNoCase(&asset, L"masonry"), 0);
  EXPECT_EQ(findIndexedNameNoCase(&asset, L"Floors"), -1);
  EXPECT_EQ(findIndexedNameNoCase(nullptr, L"Walls"), -1);
}

} // namespace
