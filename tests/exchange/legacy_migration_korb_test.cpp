// The migration through korb, as a user meets it: a profile whose tool palette holds legacy material
// tools; MATBROWSEROPEN asks once, 1002 converts nothing, 1001 converts them into a new library; a
// profile that holds the first library gets the second.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

#include "exchange/material_tool_xml.h"
#include "exchange/tessara_setting.h"
#include "host/tc/tool_palette_files.h"
#include "host/testkit/host_session.h"
#include "host/testkit/image_file_reader.h"
#include "host/testkit/korb_run.h"
#include "host/testkit/temp_folder.h"
#include "host/tools/courtyard_drawing.h"
#include "host/tools/legacy_material_set.h"
#include "host/win/host_folders.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/db/database.h"
#include "hostapi/db/material.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/tc/tool_catalog.h"

namespace {

namespace fs = std::filesystem;

// A profile folder whose one palette, "Legacy", holds tools of the legacy material set's first
// materials as legacy XML alone.
void writeLegacyProfile(const fs::path& profile, int tools) {
  // Declared first, so it is destroyed last, after the palette pointer, materials and COM pointers
  // below have gone out of use.
  Korb::Testkit::HostSession session;
  // The switch is set before any material is exported, and resetTessaraEnabled follows each change
  // of the variable, here and after the loop. The export below therefore runs with the setting
  // off, and the save runs with it back on.
  setenv("DISABLETESSARA", "y", 1);
  resetTessaraEnabled();
  NyTcPalette* palette = NyTcGetManager()->AddPalette(L"Legacy");
  const auto& set = Korb::Examples::legacyMaterialSet();
  for (int i = 0; i < tools; ++i) {
    NyDbMaterial material;
    material.setName(set[std::size_t(i)].name);
    Korb::Examples::fillLegacyMaterial(material, set[std::size_t(i)]);
    CComBSTR xml;
    // The ASSERT macros return from the enclosing function, which is why this helper returns void.
    // A failed export ends the setup instead of loading an empty string into the tool.
    ASSERT_EQ(exportMaterialXml(&material, &xml), 1);
    auto* tool = new NyTcTool();
    tool->SetName(set[std::size_t(i)].name);
    tool->SetStockToolID(kNyTcMaterialStockToolId);
    palette->AddChild(tool);
    CComPtr<IXMLDOMDocument> data;
    // The XML is loaded straight into the document that the tool hands out, and nothing is set
    // back on the tool afterwards. The saved palette holds the material only because this document
    // is the tool's own data.
    ASSERT_EQ(tool->GetToolData(IID_IXMLDOMDocument, reinterpret_cast<void**>(&data)), S_OK);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    data->loadXML(xml, &loaded);
    ASSERT_EQ(loaded, VARIANT_TRUE);
  }
  unsetenv("DISABLETESSARA");
  resetTessaraEnabled();
  ASSERT_TRUE(Korb::saveToolPalette(*palette));
  // Without an overwrite option the copy throws when a target file already exists, so the profile
  // must not hold these palette files yet.
  fs::copy(Korb::toolPaletteFolder(), profile / "ToolPalettes", fs::copy_options::recursive);
}

// Joins the contents of the regular files at any depth below ToolPalettes. One comparison then
// notices a change in any palette file, and one find searches them all. File names are not part of
// the result.
std::string paletteFiles(const fs::path& profile) {
  std::string all;
  for (const auto& entry : fs::recursive_directory_iterator(profile / "ToolPalettes")) {
    if (entry.is_regular_file()) all += Korb::Testkit::readTextFile(entry.path());
  }
  return all;
}

// Each test starts from its own profile with two legacy tools. The script lies in a second folder,
// so what appears in the profile comes from the setup or from korb.
class LegacyMigrationKorb : public testing::Test {
 protected:
  void SetUp() override { writeLegacyProfile(profile.path(), 2); }
  // Each call overwrites run.scr and passes the same profile, so a later run finds whatever an
  // earlier one left there. That is how the tests follow state from one process to the next.
  Korb::Testkit::KorbRun run(const std::string& script) {
    Korb::Testkit::writeTextFile(folder / "run.scr", script);
    return Korb::Testkit::runKorb({"--profile", profile.path().string(), (folder / "run.scr").string()},
                                  folder.path());
  }

  Korb::Testkit::TempFolder profile;
  Korb::Testkit::TempFolder folder;
};

TEST_F(LegacyMigrationKorb, TheBrowserAsksOnceAnd1002ConvertsNothing) {
  // Taken before the first run, so the comparison below covers everything the refused migration
  // could have rewritten.
  const std::string before = paletteFiles(profile.path());
  const auto first = run("MATBROWSEROPEN\n@taskdialog 1002\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("[Task dialog MaterialUI.MigrateMaterial]"), std::string::npos) << first.output;
  EXPECT_EQ(first.output.find("were converted"), std::string::npos) << first.output;
  EXPECT_EQ(paletteFiles(profile.path()), before);
  // A conversion puts its library in Support, as the next test shows, so a missing folder means
  // that no library was begun.
  EXPECT_FALSE(fs::exists(profile.path() / "Support"));
  // The flag is in the profile now: the next run asks nothing.
  const auto second = run("MATBROWSEROPEN\n");
  EXPECT_EQ(second.output.find("MaterialUI.MigrateMaterial"), std::string::npos) << second.output;
}

TEST_F(LegacyMigrationKorb, Answering1001ConvertsTheToolsAndTheNextRunWritesTheNextLibrary) {
  const auto first = run("MATBROWSEROPEN\n@taskdialog 1001\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("Pressed: 1001"), std::string::npos) << first.output;
  // The count is the number of tools that SetUp wrote.
  EXPECT_NE(first.output.find("2 legacy material tools were converted."), std::string::npos) << first.output;
  EXPECT_TRUE(fs::is_regular_file(profile.path() / "Support" / "Migrated Materials 1.torvlib"));
  // The new material must be in the palette files as well, which shows that the tools were saved
  // back and not just the library written.
  EXPECT_NE(paletteFiles(profile.path()).find("TessaraMaterial"), std::string::npos);

  // Legacy tools once more, with the first library kept: MIGRATEMATERIALS writes the second.
  fs::remove_all(profile.path() / "ToolPalettes");
  // The old ToolPalettes folder had to go first, because the copy in this helper does not replace
  // files. One tool instead of two makes the reported count belong to this run alone.
  writeLegacyProfile(profile.path(), 1);
  // The command is given without a dialog answer, since it converts without the question that
  // MATBROWSEROPEN asks.
  const auto again = run("MIGRATEMATERIALS\n");
  EXPECT_NE(again.output.find("1 legacy material tools were converted."), std::string::npos) << again.output;
  EXPECT_TRUE(fs::is_regular_file(profile.path() / "Support" / "Migrated Materials 2.torvlib"));
}

}  // namespace

namespace {

// The mean colour of a patch of the courtyard's back wall in a 640 x 360 render.
std::array<double, 3> wallColour(const fs::path& file) {
  Korb::Testkit::ReadImage image;
  std::string error;
  EXPECT_TRUE(Korb::Testkit::readPngFile(file, image, error)) << error;
  std::array<double, 3> sum{};
  int count = 0;
  // The patch is 100 pixels wide and 12 high, 1200 in a full render. The extra bounds keep a
  // smaller image from being read outside its pixels.
  for (int y = 88; y < 100 && y < image.height; ++y) {
    for (int x = 180; x < 280 && x < image.width; ++x, ++count) {
      for (int c = 0; c < 3; ++c) sum[std::size_t(c)] += image.pixel(x, y)[c];
    }
  }
  // If no pixel fell into the patch, count is 0. Dividing by at least 1 then gives black instead
  // of a division of zero by zero.
  for (double& s : sum) s /= std::max(count, 1);
  return sum;
}

// Compares the saved text as a whole, so any difference in the output of the drawing code shows
// until the example is made again.
TEST(MaterialExchangeKorb, TheBareCourtyardIsWhatTheDrawingToolMakes) {
  Korb::Testkit::TempFolder folder;
  std::unique_ptr<NyDbDatabase> built = Korb::Examples::buildBareCourtyardDrawing();
  ASSERT_EQ(built->saveAs(folder.hostPath("bare.json").c_str()), Korb::eOk);
  EXPECT_EQ(Korb::Testkit::readTextFile(folder / "bare.json"),
            Korb::Testkit::readTextFile(Korb::Testkit::exampleFile("courtyard-bare.json")))
      << "examples/courtyard-bare.json is out of date: run build/tools/korb-make-courtyard --bare";
}

// The brick travels through a tool's legacy XML and the migration's library: the walls show the
// same colour in both renders.
TEST(MaterialExchangeKorb, TheMigratedBrickLooksLikeTheOneTheToolWasMadeOf) {
  Korb::Testkit::TempFolder folder;
  fs::create_directories(folder / "examples");
  fs::copy_file(Korb::Testkit::exampleFile("courtyard-bare.json"),
                folder / "examples" / "courtyard-bare.json");
  // The variable is set around the run alone and removed before the first ASSERT, so a failed run
  // cannot leave it set for later tests.
  setenv("DISABLETESSARA", "y", 1);
  const Korb::Testkit::KorbRun run = Korb::Testkit::runKorb(
      {Korb::Testkit::exampleFile("courtyard.json"), Korb::Testkit::exampleFile("material-exchange.scr")},
      folder.path());
  unsetenv("DISABLETESSARA");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("1 legacy material tools were converted."), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Selected Brick in Migrated Materials 1."), std::string::npos) << run.output;
  const auto before = wallColour(folder / "exchange-before.png");
  const auto after = wallColour(folder / "exchange-after.png");
  // Makes sure that the patch really shows brick. Without it, two equally grey or black patches
  // would pass the comparison below.
  EXPECT_GT(before[0], before[1] + 40) << "the walls are brick red";
  // Each channel may move by 12 either way: a red of 150 before accepts 138 to 162 after.
  for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(after[c], before[c], 12) << "channel " << c;
}

}  // namespace
