// The tool catalog: palettes own their tools, tools hand out their data and keep their pictures,
// and the tool palette window shows only the scheme it knows, also through its module's service.
#include "hostapi/tc/tool_catalog.h"

#include <gtest/gtest.h>

#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_dictionary.h"

namespace {

// Checks the tool catalog through its public calls: the links between palettes and their children,
// the COM document behind a tool, image lists, and whether the tool palette window is visible. The
// fixture gives each test its own HostSession, and the tests reach the shared managers through
// global accessors. Two tests also load NyTp.oxm and find its service, one through the linker's
// symbol lookup and one in the service dictionary; both unload it before they end.
class ToolCatalog : public testing::Test {
 protected:
  Korb::Testkit::HostSession session;
};

TEST_F(ToolCatalog, APaletteOwnsItsToolsAndTakesEachOnce) {
  NyTcPalette* palette = NyTcGetManager()->AddPalette(L"Materials");
  auto* tool = new NyTcTool();
  tool->SetName(L"Oak");
  EXPECT_TRUE(palette->AddChild(tool));
  EXPECT_EQ(tool->GetParent(), palette);
  NyTcPalette* other = NyTcGetManager()->AddPalette(L"Other");
  auto* stray = new NyTcTool();
  ASSERT_TRUE(other->AddChild(stray));
  // The stray tool already hangs on the other palette. Accepting it here would give one tool two
  // owners, so the call is refused and the parent stays as it was.
  EXPECT_FALSE(palette->AddChild(stray));
  EXPECT_EQ(stray->GetParent(), other);
  EXPECT_FALSE(palette->AddChild(nullptr));
  EXPECT_EQ(palette->GetChildCount(), 1);
  EXPECT_EQ(palette->GetChild(0), tool);
  EXPECT_EQ(palette->GetChild(1), nullptr);
  EXPECT_NE(tool->GetID(), stray->GetID());
}

TEST_F(ToolCatalog, AToolHandsOutOneDocumentAsItsData) {
  NyTcTool tool;
  CComPtr<IXMLDOMNode> node;
  CComPtr<IXMLDOMDocument> document;
  ASSERT_EQ(tool.GetToolData(IID_IXMLDOMNode, reinterpret_cast<void**>(&node)), S_OK);
  ASSERT_EQ(tool.GetToolData(IID_IXMLDOMDocument, reinterpret_cast<void**>(&document)), S_OK);
  CComPtr<IXMLDOMNode> same;
  // Both sides are compared through the same interface, since COM does not promise equal pointers
  // across different interfaces of one object.
  document->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&same));
  EXPECT_EQ(static_cast<IXMLDOMNode*>(same), static_cast<IXMLDOMNode*>(node));
  void* element = nullptr;
  EXPECT_EQ(tool.GetToolData(IID_IXMLDOMElement, &element), E_NOINTERFACE);
  EXPECT_EQ(element, nullptr);
  EXPECT_EQ(tool.GetToolData(IID_IXMLDOMNode, nullptr), E_POINTER);
}

TEST_F(ToolCatalog, PicturesAreSetWithinTheListAndAddedAtItsEnd) {
  const std::uint32_t pixels[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF};
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, pixels);
  NyTcImage image;
  ASSERT_TRUE(image.Load(bitmap));
  // The bitmap goes before the image is read, so the checks below see only what Load took over: 2
  // x 2 pixels of 4 bytes, 16 in all.
  DeleteObject(bitmap);
  EXPECT_EQ(image.GetWidth(), 2);
  EXPECT_EQ(image.pixels().size(), 16u);
  EXPECT_FALSE(image.Load(nullptr));
  EXPECT_EQ(image.GetWidth(), 2) << "a failed load leaves the image";
  NyTcImageList list;
  // SetImage only replaces: index 0 is refused while the list is empty and accepted once AddImage
  // has created that entry, and the count stays 1.
  EXPECT_FALSE(list.SetImage(0, image));
  EXPECT_EQ(list.AddImage(image), 0);
  EXPECT_TRUE(list.SetImage(0, image));
  EXPECT_EQ(list.GetImageCount(), 1);
  EXPECT_EQ(list.GetImageOfSize(2), list.GetImage(0));
  EXPECT_EQ(list.GetImageOfSize(64), nullptr);
}

TEST_F(ToolCatalog, TheWindowShowsOnlyTheKnownSchemeAlsoThroughTheService) {
  NyTcUiManager* tools = NyTcUiGetManager();
  ASSERT_NE(tools, nullptr);
  EXPECT_FALSE(IsWindowVisible(tools->GetToolPaletteWindow()));
  EXPECT_FALSE(tools->ShowScheme(L"OtherScheme", true));
  EXPECT_FALSE(IsWindowVisible(tools->GetToolPaletteWindow()));
  ASSERT_TRUE(nyrxDynamicLinker()->loadModule(L"NyTp.oxm", false));
  // The address is found only while the module is loaded, and the cast checks nothing, so the
  // function type must match the module's real signature.
  auto show = reinterpret_cast<NyTpShowSchemeFunction>(
      nyrxDynamicLinker()->getSymbolAddress(kNyToolPaletteServiceName, L"NyTpShowScheme"));
  ASSERT_NE(show, nullptr);
  // The result tells whether the scheme was accepted, not whether the window is visible: hiding
  // answers 1 too, a null scheme 0.
  EXPECT_EQ(show(L"ToolPaletteScheme", 1), 1);
  EXPECT_TRUE(IsWindowVisible(tools->GetToolPaletteWindow()));
  EXPECT_EQ(show(L"ToolPaletteScheme", 0), 1);
  EXPECT_FALSE(IsWindowVisible(tools->GetToolPaletteWindow()));
  EXPECT_EQ(show(nullptr, 1), 0);
  EXPECT_TRUE(nyrxDynamicLinker()->unloadModule(L"NyTp.oxm", false));
  EXPECT_EQ(nyrxDynamicLinker()->getSymbolAddress(kNyToolPaletteServiceName, L"NyTpShowScheme"), nullptr);
  Korb::Testkit::failOperation(L"NyTcUiGetManager");
  EXPECT_EQ(NyTcUiGetActivePalette(), nullptr);
}

// The testkit's library hook makes the module's load fail: no service is left behind, and the next
// load, unhindered, registers it.
TEST_F(ToolCatalog, TheToolPaletteModulesLoadCanBeMadeToFail) {
  NyRxDictionary* services = nyrxServiceDictionary();
  // The count 1 uses up the failure on the first load, so the same call succeeds afterwards.
  Korb::Testkit::failOperation(L"loadModule:NyTp.oxm", 1);
  EXPECT_FALSE(nyrxDynamicLinker()->loadModule(L"NyTp.oxm", false));
  EXPECT_EQ(services->at(kNyToolPaletteServiceName), nullptr);
  ASSERT_TRUE(nyrxDynamicLinker()->loadModule(L"NyTp.oxm", false));
  EXPECT_NE(services->at(kNyToolPaletteServiceName), nullptr);
  EXPECT_TRUE(nyrxDynamicLinker()->unloadModule(L"NyTp.oxm", false));
  EXPECT_EQ(services->at(kNyToolPaletteServiceName), nullptr);
}

}  // namespace
