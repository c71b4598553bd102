// TOOLPALETTE: the palettes and their tools as a user sees them, and the tool's "Properties..."
// item, which only a stock tool's module can answer.
#include "host/tc/tool_palette_command.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/tc/tool_palette_files.h"
#include "host/testkit/host_session.h"
#include "hostapi/tc/tool_catalog.h"

namespace {

// Passes action lines to toolPaletteAction and compares the text it returns with what a user
// should read. SetUp fills the catalog in memory with palettes, a group and tools, and the listing
// and properties tests work on that. The test for an unreadable file instead clears the catalog
// and loads it again from the profile folder.
class ToolPaletteCommand : public testing::Test {
 protected:
  // The entries differ so that each shows another part of the listing: Brick has a description, a
  // known stock tool and a user's picture, Hatch has none of these and sits in a group, and Empty
  // is read-only without tools.
  void SetUp() override {
    NyTcPalette* palette = NyTcGetManager()->AddPalette(L"Materials");
    NyTcUiGetManager()->SetActivePalette(palette);
    auto* brick = new NyTcTool;
    brick->SetName(L"Brick");
    brick->SetDescription(L"Red brick");
    brick->SetStockToolID(kNyTcMaterialStockToolId);
    NyTcImage picture;
    picture.SetPixels(1, 1, {0, 0, 0, 255});
    brick->GetImageList()->AddImage(picture);
    brick->GetImageList()->SetOption(NyTcImageList::kUserImages);
    auto* group = new NyTcGroup;
    group->SetName(L"Stone");
    auto* other = new NyTcTool;
    other->SetName(L"Hatch");
    other->SetStockToolID({0x6F1D2C3B, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0xA0, 0x09}});
    palette->AddChild(brick);
    palette->AddChild(group);
    group->AddChild(other);
    NyTcGetManager()->AddPalette(L"Empty")->SetReadOnly(true);
  }

  Korb::Testkit::HostSession session;
};

TEST_F(ToolPaletteCommand, ListsThePalettesAndAPalettesToolsWithTheirGroups) {
  EXPECT_EQ(Korb::toolPaletteAction(L"list"),
            L"Tool palettes:\n"
            L"  1. \"Materials\" (2 tools, active)\n"
            L"  2. \"Empty\" (0 tools, read-only)\n");
  // The name is typed in lower case and found all the same; the heading shows the stored spelling.
  // Inside a group the lines move two spaces further in.
  EXPECT_EQ(Korb::toolPaletteAction(L"tools materials"),
            L"Tool palette \"Materials\":\n"
            L"  \"Brick\", Material tool, pictures 1 (the user's)\n"
            L"    Red brick\n"
            L"  Group \"Stone\":\n"
            L"    \"Hatch\", tool of an unknown stock tool, no picture\n");
  EXPECT_EQ(Korb::toolPaletteAction(L"tools Empty"), L"Tool palette \"Empty\":\n  no tools\n");
  EXPECT_EQ(Korb::toolPaletteAction(L"tools Nowhere"), L"No tool palette \"Nowhere\".\n");
  // Palettes that differ in case alone: the one named as typed.
  NyTcGetManager()->AddPalette(L"materials");
  EXPECT_EQ(Korb::toolPaletteAction(L"tools materials"), L"Tool palette \"materials\":\n  no tools\n");
  // This spelling matches neither palette exactly, so the earlier one that matches without regard
  // to case answers. The heading with its line break is 26 characters long.
  EXPECT_EQ(Korb::toolPaletteAction(L"tools MATERIALS").substr(0, 26), L"Tool palette \"Materials\":\n");
}

TEST_F(ToolPaletteCommand, APaletteWhoseFileCannotBeReadIsListedAsSuch) {
  std::filesystem::create_directories(Korb::toolPaletteFolder());
  const std::filesystem::path file = Korb::toolPaletteFolder() / "{6F1D2C3B-0000-4000-8000-00000000A001}.xml";
  // The start tag is never closed, so the file is not well-formed. The temporary stream closes at
  // the end of this statement, before the load reads the file.
  std::ofstream(file) << "<ToolPalette";
  NyTcGetManager()->clear();
  Korb::loadToolPalettes();
  // The file gives no usable name, so its file name is listed. Materials is not the palette from
  // SetUp, which was cleared, but the empty one that loading provides, hence 0 tools.
  EXPECT_EQ(Korb::toolPaletteAction(L"list"),
            L"Tool palettes:\n"
            L"  1. {6F1D2C3B-0000-4000-8000-00000000A001}.xml (its file cannot be read)\n"
            L"  2. \"Materials\" (0 tools, active)\n");
}

struct PropertiesCase {
  const wchar_t* line;
  const wchar_t* answer;
};

// Without the module loaded, and for what names no tool, nothing is shown and nothing is written.
const PropertiesCase kProperties[] = {
    {L"properties Materials > Brick",
     L"The properties of the tool \"Brick\" cannot be shown: NyDovrane.oxm is not loaded.\n"},
    {L"properties Materials > hatch", L"The tool \"Hatch\" has no properties this host can show.\n"},
    {L"properties Materials > Slate", L"No tool \"Slate\" on that palette.\n"},
    {L"properties Nowhere > Brick", L"No tool palette \"Nowhere\".\n"},
    {L"properties Brick", L"Name the tool as PALETTE > TOOL.\n"},
    {L"fly", L"Unknown tool palette action \"fly\" (list, tools, properties).\n"},
};

TEST_F(ToolPaletteCommand, PropertiesGoOnlyToTheModuleOfTheToolsStockTool) {
  // The rows cover a tool whose module is not loaded, a stock tool without properties, and names
  // or lines that lead to no tool. Hatch is found inside its group and without regard to case.
  for (const PropertiesCase& c : kProperties) EXPECT_EQ(Korb::toolPaletteAction(c.line), c.answer) << c.line;
  // SetUp works in memory only, so a folder here could come only from an action that saved.
  EXPECT_FALSE(std::filesystem::exists(Korb::toolPaletteFolder()));
}

}  // namespace
