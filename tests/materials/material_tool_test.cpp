// A tool-palette tool made from a material: the palette it goes on, its name, stock id and tool
// data, the side database it is made in, and the tool palettes shown first.
#include <gtest/gtest.h>

#include <memory>

#include "core/dovrane.h"
#include "core/static_resource_library.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "host/tools/sample_library.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/ax_doc_lock.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/mtl/ui_core.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/tc/tool_catalog.h"
#include "hostapi/win/text.h"
#include "materials/material_services.h"
#include "materials/material_tool_xml.h"
#include "materials/material_utilities.h"

namespace {

using Korb::Testkit::UiDriver;

// Takes over the string: it is copied and then freed, so the caller must not touch it again. Null
// gives an empty result.
std::wstring text(BSTR value) {
  std::wstring copy = value != nullptr ? value : L"";
  SysFreeString(value);
  return copy;
}

// The XML of the tool data's document element as the host's DOM writes it; empty without one.
std::wstring toolDataXml(NyTcTool& tool) {
  CComPtr<IXMLDOMDocument> data;
  if (FAILED(tool.GetToolData(IID_IXMLDOMDocument, reinterpret_cast<void**>(&data)))) return L"";
  CComPtr<IXMLDOMElement> element;
  if (FAILED(data->get_documentElement(&element)) || element == nullptr) return L"";
  BSTR xml = nullptr;
  element->get_xml(&xml);
  return text(xml);
}

// Gives each test a session with one writable, active palette and no tools on it. The tool-making
// tests act through that active palette, which createToolFromMaterial finds by itself and does not
// take as an argument.
class MaterialTool : public testing::Test {
 protected:
  void SetUp() override {
    setDovraneApp(&app);
    Torvelin::UICore::CoreUIManager::Initialize(nullptr);
    palette = NyTcGetManager()->AddPalette(L"Materials");
    NyTcUiGetManager()->SetActivePalette(palette);
  }
  void TearDown() override {
    // Making a tool loads this module. Unloading it lets the next test start without it, which the
    // test of the hidden palettes asserts before it begins.
    nyrxDynamicLinker()->unloadModule(L"NyTp.oxm", false);
    setDovraneApp(nullptr);
  }
  // Counts all entries of the drawing's material dictionary, whoever put them there. Tests compare
  // two counts and do not rely on a fixed number.
  int materialCount() const {
    NyDbObjectPointer<NyDbDictionary> materials(session.document()->database()->materialDictionaryId(),
                                                NyDb::kForRead);
    return materials->numEntries();
  }

  Korb::Testkit::HostSession session;
  Dovrane app;
  NyTcPalette* palette = nullptr;
};

struct ToolCase {
  const char* label;
  bool readOnly;
  bool activePalette;
  // Serves both as the expected return and as the expected number of tools on the palette, since a
  // success adds exactly one.
  int answer;
  // Whether a message box must explain the refusal.
  bool told;
};

class ToolFromMaterial : public MaterialTool, public testing::WithParamInterface<ToolCase> {};

TEST_P(ToolFromMaterial, GoesOnTheActivePaletteMadeInASideDatabase) {
  palette->SetReadOnly(GetParam().readOnly);
  if (!GetParam().activePalette) NyTcUiGetManager()->SetActivePalette(nullptr);
  IAssetInstance oak;
  oak.setName(L"Oak Planks");
  oak.setDescription(L"Eight planks");
  // Remembered because the material is made in a side database. After the call the host must be
  // back on the same working database, whether or not a tool was added.
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  const int before = materialCount();
  const std::size_t boxes = UiDriver::instance().messageBoxes().size();
  Torvelin::MaterialUI::MaterialInfo info;
  info.asset = &oak;

  EXPECT_EQ(createToolFromMaterial(info), GetParam().answer);

  EXPECT_EQ(nydbHostApplicationServices()->workingDatabase(), working);
  EXPECT_EQ(materialCount(), before) << "the material is made in the side database only";
  EXPECT_EQ(palette->GetChildCount(), GetParam().answer);
  ASSERT_EQ(UiDriver::instance().messageBoxes().size(), boxes + (GetParam().told ? 1 : 0));
  if (GetParam().told) {
    EXPECT_EQ(UiDriver::instance().messageBoxes().back().text,
              staticResourceLibrary().loadResourceString(1200));
  }
  // Checked before the refused cases leave, so it holds for all three: the palettes are brought up
  // even when the palette is read-only or none is active.
  EXPECT_TRUE(IsWindowVisible(NyTcUiGetManager()->GetToolPaletteWindow()));
  if (GetParam().answer != 1) return;
  auto* tool = dynamic_cast<NyTcTool*>(palette->GetChild(0));
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetName(), L"Oak Planks");
  EXPECT_EQ(tool->GetDescription(), L"Eight planks");
  EXPECT_EQ(tool->GetStockToolID(), kNyTcMaterialStockToolId);
  EXPECT_EQ(tool->GetImageList()->GetImageCount(), 0) << "no swatches are rendered yet";
  const std::wstring data = toolDataXml(*tool);
  // Searching backwards from position 0 can match at the very start only, so this is a test for
  // the beginning of the text.
  EXPECT_EQ(data.rfind(L"<Material id=\"{", 0), 0u) << "the legacy XML of the material";
  EXPECT_NE(data.find(L"<ArchitecturalMaterial name=\"Oak Planks\">"), std::wstring::npos) << data;
  EXPECT_EQ(NyTcUiGetManager()->viewUpdates(), 1);
  EXPECT_EQ(NyTcUiGetManager()->scrolledTo(), tool);
  EXPECT_EQ(oak.name(), L"Oak Planks") << "the caller's asset is copied, not renamed";
}

// A read-only palette is refused with a message, while having no active palette is refused
// silently. Both answer 0 and leave the palette empty.
INSTANTIATE_TEST_SUITE_P(Cases, ToolFromMaterial,
                         testing::Values(ToolCase{"added", false, true, 1, false},
                                         ToolCase{"readOnlyPalette", true, true, 0, true},
                                         ToolCase{"noActivePalette", false, false, 0, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MaterialTool, TheToolPalettesComeUpThroughTheirModuleWhenHidden) {
  // These two preconditions give the final checks their meaning: the module was not loaded and the
  // window not visible until the tool was made.
  ASSERT_FALSE(nyrxDynamicLinker()->isModuleLoaded(L"NyTp.oxm"));
  ASSERT_FALSE(IsWindowVisible(NyTcUiGetManager()->GetToolPaletteWindow()));
  IAssetInstance asset;
  asset.setName(L"Brick");
  Torvelin::MaterialUI::MaterialInfo info;
  info.asset = &asset;
  EXPECT_EQ(createToolFromMaterial(info), 1);
  EXPECT_TRUE(nyrxDynamicLinker()->isModuleLoaded(L"NyTp.oxm"));
  EXPECT_TRUE(IsWindowVisible(NyTcUiGetManager()->GetToolPaletteWindow()));
}

TEST_F(MaterialTool, ALibraryItemGivesItsMaterialAndTheNameItTookInTheSideDatabase) {
  Korb::Testkit::TempFolder temp;
  std::string error;
  ASSERT_TRUE(Korb::Examples::writeSampleLibrary(temp / "Sample.torvlib", error)) << error;
  auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
  std::wstring registerError;
  ASSERT_TRUE(
      manager->registerLibrary(14, Korb::fromUtf8((temp / "Sample.torvlib").string()), registerError));
  const std::vector<BrowserItem> items = manager->browserItems();
  ASSERT_FALSE(items.empty());
  Torvelin::MaterialUI::MaterialInfo info;
  // Points into the items vector, so that vector must stay alive and unchanged until the tool has
  // been made.
  info.item = &items[0];
  EXPECT_EQ(createToolFromMaterial(info), 1);
  ASSERT_EQ(palette->GetChildCount(), 1);
  EXPECT_EQ(palette->GetChild(0)->GetName(), items[0].name);
  // With neither an asset nor a library item there is nothing to make a tool from. The answer is
  // 0, and the palette keeps the one tool it had.
  Torvelin::MaterialUI::MaterialInfo nothing;
  EXPECT_EQ(createToolFromMaterial(nothing), 0);
  EXPECT_EQ(palette->GetChildCount(), 1);
  // The manager comes from a global function and not from this test. The registration is taken
  // back before the temporary folder with the library file goes away.
  manager->unregisterLibrary(Korb::fromUtf8((temp / "Sample.torvlib").string()));
}

TEST_F(MaterialTool, AToolWithoutToolDataIsNotAdded) {
  // The tool's data cannot be fetched while this is armed. The test therefore looks at the palette
  // and the view count, because reading the tool's XML would fail as well.
  Korb::Testkit::failOperation(L"NyTcTool::GetToolData");
  IAssetInstance asset;
  asset.setName(L"Brick");
  Torvelin::MaterialUI::MaterialInfo info;
  info.asset = &asset;
  EXPECT_EQ(createToolFromMaterial(info), 0);
  EXPECT_EQ(palette->GetChildCount(), 0);
  EXPECT_EQ(NyTcUiGetManager()->viewUpdates(), 0);
}

TEST_F(MaterialTool, ASideDatabaseNeedsNoDocumentLock) {
  // Declared before the lock, so the lock is destroyed first and does not outlive the database it
  // was given.
  std::unique_ptr<NyDbDatabase> side(createSideDatabase());
  const NyAxDocLock lock(side.get());
  EXPECT_EQ(lock.lockStatus(), 0);
  EXPECT_TRUE(session.document()->locks().empty());
}

struct ToolXmlCase {
  const char* label;
  const wchar_t* xml;
  // When false, the test passes a null node as the target, and nothing may be written.
  bool withToolData;
  int answer;
  // What the tool data must hold afterwards. It is empty for both failing cases, so a failed write
  // leaves nothing half done behind.
  const wchar_t* toolDataAfter;
};

class ToolXml : public MaterialTool, public testing::WithParamInterface<ToolXmlCase> {};

TEST_P(ToolXml, CopiesTheDocumentElementIntoTheToolData) {
  // A tool that is on no palette is enough here, since its data is written to directly.
  NyTcTool tool;
  CComPtr<IXMLDOMNode> data;
  ASSERT_EQ(tool.GetToolData(IID_IXMLDOMNode, reinterpret_cast<void**>(&data)), S_OK);
  EXPECT_EQ(writeToolXml(GetParam().withToolData ? static_cast<IXMLDOMNode*>(data) : nullptr,
                         SysAllocString(GetParam().xml)),
            GetParam().answer);
  EXPECT_EQ(toolDataXml(tool), GetParam().toolDataAfter);
}

// The nested case has an escaped attribute, plain text and a CDATA section, all of which must come
// through unchanged. The second lacks its closing tag, so it fails to parse and answers 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolXml,
    testing::Values(
        ToolXmlCase{
            "nested", L"<Material><StandardMtl name=\"A &amp; B\">x<![CDATA[<y>]]></StandardMtl></Material>",
            true, 1, L"<Material><StandardMtl name=\"A &amp; B\">x<![CDATA[<y>]]></StandardMtl></Material>"},
        ToolXmlCase{"notXml", L"<Material>", true, 0, L""},
        ToolXmlCase{"noToolData", L"<Material/>", false, 0, L""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MaterialTool, TheMaterialXmlNamesTheMaterialAndOnlyAnExistingOne) {
  IAssetInstance asset;
  // The asset's own name differs from the name the material is given below, so the exported XML
  // shows which of the two is used. The material's name wins.
  asset.setName(L"Glass \"Blue\" <1>");
  ASSERT_EQ(createDrawingMaterialFromAsset(&asset, L"Glass & Blue"), 1);
  BSTR xml = nullptr;
  ASSERT_EQ(exportMaterialXmlByName(L"Glass & Blue", &xml), 1);
  CComPtr<IXMLDOMDocument> reader;
  // The export is read back with a real parser and not searched as text. The ampersand is written
  // as an entity in XML, and the parser turns it back before the name is compared.
  ASSERT_EQ(CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                             reinterpret_cast<void**>(&reader)),
            S_OK);
  VARIANT_BOOL ok = VARIANT_FALSE;
  reader->loadXML(xml, &ok);
  SysFreeString(xml);
  ASSERT_EQ(ok, VARIANT_TRUE);
  CComPtr<IXMLDOMNode> standard;
  BSTR query = SysAllocString(L"/Material/ArchitecturalMaterial/@name");
  reader->selectSingleNode(query, &standard);
  SysFreeString(query);
  // A query without a match leaves the pointer null, so this has to hold before its text is read.
  ASSERT_NE(standard, nullptr);
  BSTR name = nullptr;
  standard->get_text(&name);
  EXPECT_EQ(text(name), L"Glass & Blue");
  // The variable still holds the address of the string freed above. The failed export must
  // overwrite it with null, or a caller could free the same string twice.
  EXPECT_EQ(exportMaterialXmlByName(L"No Such", &xml), 0);
  EXPECT_EQ(xml, nullptr);
  EXPECT_EQ(exportMaterialXmlByName(nullptr, &xml), 0);
}

}  // namespace
