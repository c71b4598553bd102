// The tool palettes kept in the profile folder: a palette comes back with its ids, texts, order and
// tool data; a file that is no palette file is named, left as it is, and gives the catalog nothing.
#include "host/tc/tool_palette_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/ed/command_line.h"
#include "host/testkit/host_session.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/tc/tool_catalog.h"

namespace {

// Saves tool palettes as XML in the profile folder, loads them again, and checks what comes back
// and what is refused. The round trip notes ids and tool data, saves, clears the catalog and
// loads, so that the comparison rests on the file alone. The cases with a damaged file write it by
// hand, load, and then check the command line's message, the catalog and the file's unchanged
// bytes. Tool data passes through the DOM document that a tool hands out, and the helpers for it
// release the reference they receive.
std::wstring toolDataXml(NyTcTool& tool) {
  IXMLDOMDocument* data = nullptr;
  if (FAILED(tool.GetToolData(IID_IXMLDOMDocument, reinterpret_cast<void**>(&data))) || data == nullptr)
    return {};
  BSTR xml = nullptr;
  data->get_xml(&xml);
  data->Release();
  // The copy uses the BSTR's stored length, and a null BSTR, which COM treats as an empty string,
  // becomes an empty text. The caller of get_xml owns the BSTR, so it is freed right after the
  // copy.
  std::wstring text = xml != nullptr ? std::wstring(xml, SysStringLen(xml)) : L"";
  SysFreeString(xml);
  return text;
}

// Parses the XML into the very document the tool hands out, so no call is needed to give it back.
// A failed ASSERT leaves only this helper: the test is marked as failed, but its body runs on.
void setToolData(NyTcTool& tool, const wchar_t* xml) {
  IXMLDOMDocument* data = nullptr;
  ASSERT_TRUE(SUCCEEDED(tool.GetToolData(IID_IXMLDOMDocument, reinterpret_cast<void**>(&data))));
  VARIANT_BOOL loaded = VARIANT_FALSE;
  data->loadXML(CComBSTR(xml), &loaded);
  // Released before the check, because a failing ASSERT returns at once and would leak the
  // reference.
  data->Release();
  ASSERT_EQ(loaded, VARIANT_TRUE);
}

// Binary mode keeps line endings as they are on disk, which the byte comparison of damaged files
// needs. A file that cannot be opened gives an empty text.
std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ToolPaletteFiles, APaletteComesBackWithItsIdsTextsOrderAndToolData) {
  Korb::Testkit::HostSession session;
  // The name and description hold what XML must encode or escape: an accented letter, an
  // ampersand, angle brackets, quotes and a line break. A raw line break in an attribute would be
  // read back as a space.
  NyTcPalette* palette = NyTcGetManager()->AddPalette(L"Mat\u00e9riaux & <more>");
  palette->SetDescription(L"line one\nline \"two\"");
  // Read-only stops neither the AddChild calls nor the save below, and the flag itself must come
  // back from the file.
  palette->SetReadOnly(true);
  auto* first = new NyTcTool;
  first->SetName(L"Brick");
  first->SetStockToolID(kNyTcMaterialStockToolId);
  setToolData(
      *first,
      L"<Tool><Properties><ItemName>Brick</ItemName></Properties><Material creator=\"KORB\"/></Tool>");
  auto* second = new NyTcTool;
  second->SetName(L"Empty");
  ASSERT_TRUE(palette->AddChild(first));
  ASSERT_TRUE(palette->AddChild(second));
  // The ids and data are copied now, since the palette and its tools do not outlive clear().
  const GUID paletteId = palette->GetID();
  const GUID firstId = first->GetID();
  const std::wstring firstData = toolDataXml(*first);
  ASSERT_TRUE(Korb::saveToolPalette(*palette));

  NyTcGetManager()->clear();
  Korb::loadToolPalettes();
  ASSERT_EQ(NyTcGetManager()->palettes().size(), 1u);
  NyTcPalette* back = NyTcGetManager()->palettes().front();
  EXPECT_EQ(NyTcUiGetActivePalette(), back);
  EXPECT_EQ(back->GetID(), paletteId);
  EXPECT_EQ(back->GetName(), L"Mat\u00e9riaux & <more>");
  EXPECT_EQ(back->GetDescription(), L"line one\nline \"two\"");
  EXPECT_TRUE(back->IsReadOnly());
  // The count is asserted first because the casts below check nothing, and GetChild answers null
  // past the end.
  ASSERT_EQ(back->GetChildCount(), 2);
  auto* tool = static_cast<NyTcTool*>(back->GetChild(0));
  EXPECT_EQ(tool->GetID(), firstId);
  EXPECT_EQ(tool->GetName(), L"Brick");
  EXPECT_EQ(tool->GetStockToolID(), kNyTcMaterialStockToolId);
  EXPECT_EQ(toolDataXml(*tool), firstData);
  auto* empty = static_cast<NyTcTool*>(back->GetChild(1));
  EXPECT_EQ(empty->GetName(), L"Empty");
  // A tool that never got data comes back with an empty document, not with an invented root
  // element.
  EXPECT_EQ(toolDataXml(*empty), L"");
}

TEST(ToolPaletteFiles, TheViewToldOfAChangedPaletteKeepsItsFile) {
  Korb::Testkit::HostSession session;
  NyTcPalette* palette = NyTcGetManager()->AddPalette(L"Materials");
  auto* tool = new NyTcTool;
  tool->SetName(L"Brick");
  ASSERT_TRUE(palette->AddChild(tool));
  // Nothing here calls saveToolPalette: telling the view of the change must be enough to write the
  // file.
  NyTcUiGetManager()->UpdateView(palette);
  EXPECT_NE(fileText(Korb::toolPaletteFile(*palette)).find("name=\"Brick\""), std::string::npos);
}

TEST(ToolPaletteFiles, AProfileWithoutPalettesStartsWithOneEmptyActivePalette) {
  Korb::Testkit::HostSession session;
  Korb::loadToolPalettes();
  ASSERT_EQ(NyTcGetManager()->palettes().size(), 1u);
  EXPECT_EQ(NyTcGetManager()->palettes().front()->GetChildCount(), 0);
  EXPECT_EQ(NyTcUiGetActivePalette(), NyTcGetManager()->palettes().front());
  // The palette made for an empty profile exists only in memory; loading alone creates no folder.
  EXPECT_FALSE(std::filesystem::exists(Korb::toolPaletteFolder()));
}

struct BadFile {
  const char* name;
  const char* text;
  const char* message;  // what the command line says of it, after the file's name
};

const BadFile kBadFiles[] = {
    {"NotWellFormed", "<ToolPalette id=\"{6F1D2C3B-0000-4000-8000-00000000A001}\">\n<Tool",
     "cannot be read (line 2"},
    {"OtherRoot", "<Palette/>", "its root is not ToolPalette"},
    {"NoPaletteId", "<ToolPalette name=\"A\"/>", "the element ToolPalette has no id in its attribute id"},
    {"BadToolId",
     "<ToolPalette id=\"{6F1D2C3B-0000-4000-8000-00000000A001}\">\n"
     "<Tool id=\"brick\" stockToolId=\"{6F1D2C3B-0000-4000-8000-00000000A002}\"/></ToolPalette>",
     "(line 2: the element Tool has no id in its attribute id)"},
    {"StrayElement", "<ToolPalette id=\"{6F1D2C3B-0000-4000-8000-00000000A001}\"><Image/></ToolPalette>",
     "a palette holds no element Image"},
    {"StrayToolChild",
     "<ToolPalette id=\"{6F1D2C3B-0000-4000-8000-00000000A001}\"><Tool "
     "id=\"{6F1D2C3B-0000-4000-8000-00000000A003}\" "
     "stockToolId=\"{6F1D2C3B-0000-4000-8000-00000000A002}\"><Pictures/></Tool></ToolPalette>",
     "a tool holds no element Pictures"},
    {"EntityDeclared",
     "<!DOCTYPE ToolPalette [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
     "<ToolPalette id=\"{6F1D2C3B-0000-4000-8000-00000000A001}\" name=\"&x;\"/>",
     "cannot be read"},
};

class ToolPaletteBadFile : public testing::TestWithParam<BadFile> {};

TEST_P(ToolPaletteBadFile, IsNamedLeftAsItIsAndGivesNothing) {
  Korb::Testkit::HostSession session;
  std::filesystem::create_directories(Korb::toolPaletteFolder());
  const std::filesystem::path file = Korb::toolPaletteFolder() / "{6F1D2C3B-0000-4000-8000-00000000A001}.xml";
  std::ofstream(file, std::ios::binary) << GetParam().text;
  // Emptied just before the load, so that whatever the transcript holds afterwards was said by the
  // load.
  Korb::CommandLine::instance().clear();

  Korb::loadToolPalettes();
  const std::wstring said = Korb::CommandLine::instance().transcript();
  EXPECT_NE(said.find(L"The tool palette file " + file.wstring()), std::wstring::npos) << said;
  const std::string message = GetParam().message;
  // Widening character by character works only because the expected fragments are plain ASCII.
  EXPECT_NE(said.find(std::wstring(message.begin(), message.end())), std::wstring::npos) << said;
  // The damaged palette stays an empty link that nothing writes; a fresh palette is the active one.
  ASSERT_EQ(NyTcGetManager()->palettes().size(), 2u);
  NyTcPalette* damaged = NyTcGetManager()->palettes().front();
  EXPECT_FALSE(damaged->IsLinkLoaded());
  EXPECT_TRUE(damaged->IsReadOnly());
  EXPECT_EQ(damaged->GetChildCount(), 0);
  // A second attempt reads the same bad file and fails too. The save must then be refused, or the
  // empty palette would replace the text that may still be repaired by hand.
  EXPECT_FALSE(damaged->LoadLink());
  EXPECT_FALSE(Korb::saveToolPalette(*damaged));
  EXPECT_EQ(fileText(file), GetParam().text);
  NyTcPalette* fresh = NyTcGetManager()->palettes().back();
  EXPECT_EQ(NyTcUiGetActivePalette(), fresh);
  EXPECT_EQ(fresh->GetChildCount(), 0);
  // The same id as in the file's name, its last eight bytes written singly: 8000 gives 0x80, 0 and
  // the final A001 gives 0xA0, 0x01. If the fresh palette shared it, saving that one could
  // overwrite the damaged file.
  const GUID damagedId{0x6F1D2C3B, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0xA0, 0x01}};
  EXPECT_NE(fresh->GetID(), damagedId);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolPaletteBadFile, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile>& info) {
                           // The row's name ends the test's name, as in
                           // IsNamedLeftAsItIsAndGivesNothing/OtherRoot. GoogleTest requires these
                           // endings to be unique and made of letters, digits or underscores,
                           // which binds new rows too.
                           return std::string(info.param.name);
                         });

}  // namespace
