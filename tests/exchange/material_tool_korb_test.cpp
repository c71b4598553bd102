// The material tool example through korb: Create Tool in the browser leaves a palette file in the
// profile folder whose tool holds the material as legacy XML, read here with libxml2 alone; the next
// run keeps the palette and adds to it, and a palette file that does not parse is named and left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/testkit/korb_run.h"
#include "host/testkit/temp_folder.h"
#include "host/win/base64.h"
#include "tests/exchange/palette_file_xpath.h"

namespace {

using Korb::Testkit::exampleFile;
using Korb::Testkit::KorbRun;

using Korb::Testkit::paletteFileText;

std::vector<std::string> valuesAt(const std::filesystem::path& file, const char* path) {
  return Korb::Testkit::xpathValues(file, path);
}

class MaterialToolKorb : public testing::Test {
 protected:
  KorbRun makeTool() {
    return Korb::Testkit::runKorb(
        {"--profile", profile().string(), exampleFile("courtyard.json"), exampleFile("materials-tool.scr")},
        folder.path());
  }
  std::filesystem::path profile() const { return folder / "profile"; }
  std::vector<std::filesystem::path> paletteFiles() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(profile() / "ToolPalettes", error)) {
      if (entry.path().extension() == ".xml") files.push_back(entry.path());  // beside them: pictures
    }
    return files;
  }

  Korb::Testkit::TempFolder folder;
};

TEST_F(MaterialToolKorb, ThePaletteFileHoldsTheBrickAsLegacyMaterialXml) {
  const KorbRun run = makeTool();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Create Tool: done."), std::string::npos) << run.output;
  const std::vector<std::filesystem::path> files = paletteFiles();
  ASSERT_EQ(files.size(), 1u);
  const std::filesystem::path& file = files.front();

  EXPECT_EQ(valuesAt(file, "/ToolPalette/Tool/@name"), std::vector<std::string>{"Brick - Running Bond"});
  EXPECT_EQ(valuesAt(file, "/ToolPalette/Tool/ToolData//Material/ArchitecturalMaterial/@name"),
            std::vector<std::string>{"Brick - Running Bond"});
  EXPECT_EQ(valuesAt(file, "/ToolPalette/Tool/ToolData//Material/@creator"),
            std::vector<std::string>{"KORB"});
  const std::vector<std::string> ids = valuesAt(file, "/ToolPalette/Tool/ToolData//Material/@id");
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids.front().size(), 38u) << ids.front();
  EXPECT_EQ(ids.front().front(), '{');
  EXPECT_EQ(ids.front().back(), '}');
}

TEST_F(MaterialToolKorb, TheNextRunKeepsThePaletteAndAddsToIt) {
  ASSERT_EQ(makeTool().exitCode, 0);
  const std::filesystem::path file = paletteFiles().at(0);
  const std::vector<std::string> firstIds = valuesAt(file, "/ToolPalette/Tool/@id");
  ASSERT_EQ(firstIds.size(), 1u);

  const KorbRun again = makeTool();
  ASSERT_EQ(again.exitCode, 0) << again.output;
  ASSERT_EQ(paletteFiles(), std::vector<std::filesystem::path>{file});
  const std::vector<std::string> ids = valuesAt(file, "/ToolPalette/Tool/@id");
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids.front(), firstIds.front());
  EXPECT_EQ(valuesAt(file, "/ToolPalette/Tool/ToolData//Material/@creator").size(), 2u);
}

TEST_F(MaterialToolKorb, APaletteFileThatDoesNotParseIsNamedAndLeftAsItIs) {
  std::filesystem::create_directories(profile() / "ToolPalettes");
  const std::filesystem::path damaged =
      profile() / "ToolPalettes" / "{6F1D2C3B-0000-4000-8000-00000000A001}.xml";
  const std::string text =
      "<?xml version=\"1.0\"?>\n<ToolPalette id=\"{6F1D2C3B-0000-4000-8000-00000000A001}\">\n<Tool";
  std::ofstream(damaged, std::ios::binary) << text;

  const KorbRun run = makeTool();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("The tool palette file " + damaged.string() + " cannot be read (line 3"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(paletteFileText(damaged), text);
  // The tool went onto a palette of its own, in a file of its own.
  EXPECT_EQ(paletteFiles().size(), 2u);
}

// The tool palette window's listing and the tool's "Properties...": the module's dialog opens for
// the material tool; cancelled, it leaves the palette's file as it was, byte for byte.
TEST_F(MaterialToolKorb, TheToolIsListedAndACancelledPropertiesDialogLeavesItsFile) {
  ASSERT_EQ(makeTool().exitCode, 0);
  const std::filesystem::path file = paletteFiles().at(0);
  const std::string before = paletteFileText(file);
  Korb::Testkit::writeTextFile(folder / "properties.scr",
                               "TOOLPALETTE\nlist\nTOOLPALETTE\ntools Materials\n"
                               "TOOLPALETTE\nproperties Materials > Brick - Running Bond\n@dialog cancel\n");
  const KorbRun run = Korb::Testkit::runKorb(
      {"--profile", profile().string(), exampleFile("courtyard.json"), (folder / "properties.scr").string()},
      folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("  1. \"Materials\" (1 tool, active)"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("  \"Brick - Running Bond\", Material tool, pictures 32, 64"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("[Dialog 1179]"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("The tool's properties were not changed."), std::string::npos) << run.output;
  EXPECT_EQ(paletteFileText(file), before);
}

// The properties dialog confirmed with a new name and description: the palette's file holds them, and
// the tool's XML was exported again from the edited material under the new name.
TEST_F(MaterialToolKorb, TheConfirmedPropertiesDialogWritesTheNameDescriptionAndXmlIntoTheFile) {
  ASSERT_EQ(makeTool().exitCode, 0);
  const std::filesystem::path file = paletteFiles().at(0);
  // The library's asset travels in the tool under its own name until the dialog names it.
  ASSERT_EQ(valuesAt(file, "/ToolPalette/Tool/ToolData//Material/TessaraMaterial/@name"),
            std::vector<std::string>{"KORB-BRICK-RED"});
  Korb::Testkit::writeTextFile(
      folder / "rename.scr",
      "TOOLPALETTE\nproperties Materials > Brick - Running Bond\n"
      "@dialog 1436 text Garden Brick\n@dialog 1438 text Warm red bricks\n@dialog ok\n"
      "TOOLPALETTE\ntools Materials\n");
  const KorbRun run = Korb::Testkit::runKorb(
      {"--profile", profile().string(), exampleFile("courtyard.json"), (folder / "rename.scr").string()},
      folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("\"Garden Brick\", Material tool"), std::string::npos) << run.output;
  EXPECT_EQ(valuesAt(file, "/ToolPalette/Tool/@name"), std::vector<std::string>{"Garden Brick"});
  EXPECT_EQ(valuesAt(file, "/ToolPalette/Tool/@description"), std::vector<std::string>{"Warm red bricks"});
  // The asset data exported again carries the names the dialog gave it.
  const std::vector<std::string> data =
      valuesAt(file, "/ToolPalette/Tool/ToolData//Material/TessaraMaterial/Data1");
  ASSERT_EQ(data.size(), 1u);
  const std::optional<std::vector<unsigned char>> asset = Korb::decodeBase64(data.front());
  ASSERT_TRUE(asset);
  const std::string assetText(asset->begin(), asset->end());
  EXPECT_NE(assetText.find("\"Garden Brick\""), std::string::npos) << assetText;
  EXPECT_NE(assetText.find("\"Warm red bricks\""), std::string::npos) << assetText;
  EXPECT_EQ(valuesAt(file, "/ToolPalette/Tool/ToolData//Material/@creator"),
            std::vector<std::string>{"KORB"});
}

// An empty name is refused with its message; the dialog stays open, and cancelled it leaves the file.
TEST_F(MaterialToolKorb, AnEmptyToolNameIsRefusedAndTheDialogStays) {
  ASSERT_EQ(makeTool().exitCode, 0);
  const std::filesystem::path file = paletteFiles().at(0);
  const std::string before = paletteFileText(file);
  Korb::Testkit::writeTextFile(
      folder / "empty.scr",
      "TOOLPALETTE\nproperties Materials > Brick - Running Bond\n"
      "@dialog 1436 text\n@dialog ok\n@dialog 1438 text still open\n@dialog cancel\n");
  const KorbRun run = Korb::Testkit::runKorb(
      {"--profile", profile().string(), exampleFile("courtyard.json"), (folder / "empty.scr").string()},
      folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("The tool needs a name."), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("The tool's properties were not changed."), std::string::npos) << run.output;
  EXPECT_EQ(paletteFileText(file), before);
}

}  // namespace
