// The legacy palette fixtures: korb-make-legacy-palettes writes palettes of material tools whose data
// holds only legacy material XML, read here with libxml2 alone and then by the host's catalog.
#include "host/tools/legacy_palettes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/tc/tool_palette_files.h"
#include "host/testkit/host_session.h"
#include "host/testkit/program_run.h"
#include "host/testkit/temp_folder.h"
#include "host/win/host_folders.h"
#include "tests/exchange/palette_file_xpath.h"

namespace {

// Looks at the folder's top level alone and takes files by the exact extension .xml. The directory
// order is unspecified, so callers must not tie a position in the result to a palette.
std::vector<std::filesystem::path> paletteFilesIn(const std::filesystem::path& profile) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(profile / "ToolPalettes")) {
    if (entry.path().extension() == ".xml") files.push_back(entry.path());
  }
  return files;
}

// The arguments are taken by value because the program's path is put in front of them. The answer
// is compared with the exit status the tests expect, and the program's text arrives in output.
int runMaker(std::vector<std::string> arguments, std::string& output) {
  arguments.insert(arguments.begin(), std::string(KORB_BIN_DIR) + "/korb-make-legacy-palettes");
  return Korb::Testkit::runProgram(arguments, output, {{}, true});
}

// The two palette names differ in case alone, yet each must get a file of its own. Dealing 30
// tools in turn to two palettes leaves 15 in each.
TEST(LegacyPalettes, ToolsOfTheSetHoldOnlyLegacyXmlAndAreDealtToThePalettesInTurn) {
  const Korb::Testkit::TempFolder folder;
  std::string output;
  ASSERT_EQ(
      runMaker({(folder / "profile").string(), "--tools", "30", "--palette", "Wood", "--palette", "wood"},
               output),
      0)
      << output;
  const std::vector<std::filesystem::path> files = paletteFilesIn(folder / "profile");
  ASSERT_EQ(files.size(), 2u) << output;
  int tools = 0;
  for (const std::filesystem::path& file : files) {
    const std::vector<std::string> names = Korb::Testkit::xpathValues(file, "/ToolPalette/Tool/@name");
    EXPECT_EQ(names.size(), 15u) << file;
    tools += int(names.size());
    // A legacy material is written as one of two elements, so the names of both are gathered.
    // Together they must be as many as the tools, and each tool's name must be among them.
    std::vector<std::string> materialNames =
        Korb::Testkit::xpathValues(file, "/ToolPalette/Tool/ToolData/Material/ArchitecturalMaterial/@name");
    for (const std::string& name :
         Korb::Testkit::xpathValues(file, "/ToolPalette/Tool/ToolData/Material/StandardMtl/@name"))
      materialNames.push_back(name);
    EXPECT_EQ(materialNames.size(), names.size()) << file;
    for (const std::string& name : names)
      EXPECT_NE(std::find(materialNames.begin(), materialNames.end(), name), materialNames.end()) << name;
    EXPECT_EQ(Korb::Testkit::xpathValues(
                  file, "/ToolPalette/Tool[@stockToolId='{E04B3676-CBB7-454C-9CDB-A55ACA81C41F}']")
                  .size(),
              names.size());
    EXPECT_EQ(Korb::Testkit::xpathValues(file, "/ToolPalette/Tool/ToolData/Material").size(), names.size())
        << file;
    // Searched at any depth, so the new format may not appear anywhere in the file.
    EXPECT_TRUE(Korb::Testkit::xpathValues(file, "//TessaraMaterial").empty()) << file;
  }
  EXPECT_EQ(tools, 30);
  // Palettes in the order asked; names round the set again with a number.
  Korb::Testkit::HostSession session;
  // The profile folder has to be set before the load, which reads the palettes from it.
  Korb::setProfileFolder(folder / "profile");
  Korb::loadToolPalettes();
  const std::vector<NyTcPalette*> palettes = NyTcGetManager()->palettes();
  ASSERT_EQ(palettes.size(), 2u);
  // The last check may read a tool of the second palette, depending on whether the set's size is
  // odd.
  ASSERT_TRUE(palettes[1]->LoadLink());
  EXPECT_EQ(palettes[0]->GetName(), L"Wood");
  EXPECT_EQ(palettes[1]->GetName(), L"wood");
  EXPECT_EQ(palettes[0]->GetChild(0)->GetName(), L"Brick");
  const std::size_t setSize = Korb::Examples::legacyMaterialSet().size();
  // Tool i lies in palette i % 2 at place i / 2, and the first repeated material is tool number
  // setSize. With a set of 25, that would be palette 1, child 12. The set must be shorter than 30
  // for this tool to exist.
  EXPECT_EQ(palettes[setSize % 2]->GetChild(int(setSize / 2))->GetName(), L"Brick 2");
}

TEST(LegacyPalettes, OptionsThatCannotBeReadWriteNothing) {
  const Korb::Testkit::TempFolder folder;
  // A count of zero, a number with trailing text, an unknown option, and no profile at all.
  const std::vector<std::vector<std::string>> bad = {
      {(folder / "profile").string(), "--tools", "0"},
      {(folder / "profile").string(), "--tools", "3x"},
      {(folder / "profile").string(), "--colour"},
      {},
  };
  for (const auto& arguments : bad) {
    std::string output;
    EXPECT_EQ(runMaker(arguments, output), 1) << output;
    EXPECT_NE(output.find("usage: korb-make-legacy-palettes"), std::string::npos) << output;
  }
  // Checked after all the cases: the arguments must be judged before the profile folder is
  // created.
  EXPECT_FALSE(std::filesystem::exists(folder / "profile"));
}

}  // namespace
