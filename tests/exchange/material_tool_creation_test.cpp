// A tool made from a library material carries the material's legacy XML in its data, and that tool
// brings the material back into a drawing.
#include "core/dovrane.h"
#include "host/testkit/temp_folder.h"
#include "host/tools/sample_library.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/mtl/ui_core.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/tc/tool_catalog.h"
#include "hostapi/win/text.h"
#include "materials/material_services.h"
#include "tests/exchange/exchange_test_support.h"

namespace {

// Drives the route from a library file to a drawing material: a sample library is written to a
// temporary folder and registered, its brick is found among the browser items, and
// createToolFromMaterial turns it into a tool. The tests then fetch that tool from the palette,
// wrap its XML in a new tool document and import this into the drawing. SetUp has to run first,
// because the tool is looked for on the palette made active there, while the creating call is
// given only the material.
class MaterialToolCreation : public ExchangeTest {
 protected:
  void SetUp() override {
    ExchangeTest::SetUp();
    setDovraneApp(&app);
    Torvelin::UICore::CoreUIManager::Initialize(nullptr);
    palette = NyTcGetManager()->AddPalette(L"Materials");
    NyTcUiGetManager()->SetActivePalette(palette);
  }
  void TearDown() override {
    // Teardown runs in the reverse order of SetUp: the module is unloaded while the application
    // pointer is still set, and the base fixture goes last.
    nyrxDynamicLinker()->unloadModule(L"NyTp.oxm", false);
    setDovraneApp(nullptr);
    ExchangeTest::TearDown();
  }

  // As a member it outlives TearDown, which clears the global pointer to it before it is
  // destroyed.
  Dovrane app;
  NyTcPalette* palette = nullptr;
};

TEST_F(MaterialToolCreation, ABrickToolCarriesBricksLegacyXmlAndBringsItBack) {
  Korb::Testkit::TempFolder temp;
  std::string error;
  const std::wstring library = Korb::fromUtf8((temp / "Sample.torvlib").string());
  ASSERT_TRUE(Korb::Examples::writeSampleLibrary(temp / "Sample.torvlib", error)) << error;
  auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
  std::wstring registerError;
  ASSERT_TRUE(manager->registerLibrary(14, library, registerError));
  const auto items = manager->browserItems();
  const auto brick = std::find_if(items.begin(), items.end(),
                                  [](const auto& item) { return item.name == L"Brick - Running Bond"; });
  ASSERT_NE(brick, items.end());
  Torvelin::MaterialUI::MaterialInfo info;
  // Points into items, so that vector must stay alive and unchanged while info is in use.
  info.item = &*brick;
  ASSERT_EQ(createToolFromMaterial(info), 1);
  ASSERT_EQ(palette->GetChildCount(), 1);
  auto* tool = dynamic_cast<NyTcTool*>(palette->GetChild(0));
  ASSERT_NE(tool, nullptr);
  CComPtr<IXMLDOMDocument> data;
  ASSERT_EQ(tool->GetToolData(IID_IXMLDOMDocument, reinterpret_cast<void**>(&data)), S_OK);
  EXPECT_EQ(attribute(data, L"/Material/ArchitecturalMaterial", L"name"), L"Brick - Running Bond");
  // A GUID in braces has 38 characters: 32 hex digits, 4 hyphens and 2 braces.
  EXPECT_EQ(attribute(data, L"/Material", L"id").size(), 38u);
  EXPECT_EQ(attribute(data, L"/Material", L"creator"), L"KORB");
  EXPECT_EQ(attribute(data, L"/Material/TessaraMaterial", L"name"), L"KORB-BRICK-RED");

  // The tool's data as it sits below a tool with its item name, imported into the drawing.
  CComPtr<IXMLDOMElement> material;
  // Only the root element is taken, since a whole document with its XML declaration could not be
  // nested inside another.
  data->get_documentElement(&material);
  CComBSTR xml;
  material->get_xml(&xml);
  const auto placed = toolDocument(xml.str(), L"Bricks From The Tool");
  NyDbObjectId id;
  ASSERT_EQ(importToolMaterial(drawing(), toolData(placed), id), 1);
  NyDbObjectPointer<NyDbMaterial> imported(id, NyDb::kForRead);
  ASSERT_NE(imported->getTorvMaterialData(), nullptr);
  EXPECT_EQ(imported->getTorvMaterialData()->id(), L"KORB-BRICK-RED");
  // The library is unregistered while its file still exists; temp is destroyed only at the end of
  // the scope.
  manager->unregisterLibrary(library);
}

// The brick's image is 32 by 16 inches. A tool made in a drawing of one unit and taken into a drawing
// of another lays the image at that size in the other's units.
TEST_F(MaterialToolCreation, TheImagesRealWorldSizeComesBackWholeInADrawingOfOtherUnits) {
  Korb::Testkit::TempFolder temp;
  std::string error;
  const std::wstring library = Korb::fromUtf8((temp / "Sample.torvlib").string());
  ASSERT_TRUE(Korb::Examples::writeSampleLibrary(temp / "Sample.torvlib", error)) << error;
  auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
  std::wstring registerError;
  ASSERT_TRUE(manager->registerLibrary(14, library, registerError));
  const auto items = manager->browserItems();
  const auto brick = std::find_if(items.begin(), items.end(),
                                  [](const auto& item) { return item.name == L"Brick - Running Bond"; });
  ASSERT_NE(brick, items.end());
  // unitsPerInch belongs to the drawing the tool is taken into, so the expected size does not
  // depend on madeIn: both millimetre-made tools start alike and end at 1.0 and 25.4.
  const struct {
    const char* what;
    short madeIn;
    short takenInto;
    double unitsPerInch;
  } cases[] = {
      {"millimetres into inches", 4, 1, 1.0},
      {"millimetres into millimetres", 4, 4, 25.4},
      {"inches into metres", 1, 6, 0.0254},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One drawing plays both parts, so its units are set before the tool is created and switched
    // before the import.
    ASSERT_EQ(drawing()->setInsunits(c.madeIn), Korb::eOk);
    Torvelin::MaterialUI::MaterialInfo info;
    info.item = &*brick;
    ASSERT_EQ(createToolFromMaterial(info), 1);
    // The palette keeps the tools of earlier passes; the newest is the last child.
    auto* tool = dynamic_cast<NyTcTool*>(palette->GetChild(palette->GetChildCount() - 1));
    ASSERT_NE(tool, nullptr);
    CComPtr<IXMLDOMDocument> data;
    ASSERT_EQ(tool->GetToolData(IID_IXMLDOMDocument, reinterpret_cast<void**>(&data)), S_OK);
    CComPtr<IXMLDOMElement> root;
    data->get_documentElement(&root);
    CComBSTR xml;
    root->get_xml(&xml);

    ASSERT_EQ(drawing()->setInsunits(c.takenInto), Korb::eOk);
    // Counts up to give Bricks 1, Bricks 2 and Bricks 3, so no two passes import under the same
    // name.
    const std::wstring toolName = L"Bricks " + std::to_wstring(++n);
    const auto placed = toolDocument(xml.str(), toolName.c_str());
    NyDbObjectId id;
    ASSERT_EQ(importToolMaterial(drawing(), toolData(placed), id), 1);
    NyDbObjectPointer<NyDbMaterial> imported(id, NyDb::kForRead);
    NyGiMaterialColor colour;
    NyGiMaterialMap map;
    imported->getDiffuse(colour, map);
    ASSERT_TRUE(map.hasImageFile());
    const NyGeMatrix3d scale = map.mapper().transform();
    // The transform takes drawing units to image repeats, so its diagonal holds the reciprocal of
    // the image's size. In millimetres the width is 32 * 25.4 = 812.8, a scale of about 0.00123;
    // the tolerance is one part in ten thousand, here 0.08.
    EXPECT_NEAR(1 / scale(0, 0), 32 * c.unitsPerInch, 1e-4 * 32 * c.unitsPerInch);
    EXPECT_NEAR(1 / scale(1, 1), 16 * c.unitsPerInch, 1e-4 * 16 * c.unitsPerInch);
  }
  manager->unregisterLibrary(library);
}

}  // namespace
