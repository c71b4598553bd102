// The material browser: MATERIALS and its palette set placed on the host's frame, the widget's
// in-scene list served by the browser host, its commands carried out through the material
// services, the state kept between runs, the registry entries moved into it, the keys forwarded to
// it, the library file dialog, and the reactors that refresh and hide it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/dovrane.h"
#include "host/mfc/message_queue.h"
#include "host/msxml/dom_document.h"
#include "host/mtl/library_file_lock.h"
#include "host/mtl/material_browser_model.h"
#include "host/mtl/material_library_setup.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "host/ui/palette_set_state_store.h"
#include "host/win/host_folders.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/msxml/nyut_xml.h"
#include "hostapi/mtl/ui_core.h"
#include "hostapi/tc/tool_catalog.h"
#include "hostapi/win/file_handles.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/process.h"
#include "hostapi/win/region.h"
#include "hostapi/win/registry.h"
#include "hostapi/win/text.h"
#include "materials/material_browser_host.h"
#include "materials/material_browser_palette.h"
#include "materials/material_commands.h"
#include "materials/material_doc_mgr_reactor.h"
#include "materials/material_library_dialog.h"
#include "materials/material_palette_visibility.h"
#include "materials/material_palettes_command.h"
#include "materials/material_reactors.h"
#include "materials/material_services.h"
#include "materials/material_system.h"
#include "materials/material_utilities.h"

namespace {

using Korb::Testkit::UiDriver;
using Torvelin::MaterialUI::BrowserContext;
using Torvelin::MaterialUI::Command;
using Torvelin::MaterialUI::MaterialBrowser;
using Torvelin::MaterialUI::MaterialBrowserModel;

constexpr const wchar_t* kLibrary = L"Korb Sample Materials";
constexpr const wchar_t* kBrick = L"Brick - Running Bond";

// The default library in the host's path form, the form in which the browser keeps it and writes
// it to its saved state.
std::wstring libraryPath() {
  return Korb::hostPath(Korb::Mtl::defaultMaterialLibrary());
}

// The browser works through globals: the application, the UI manager, the library list, the
// palettes command and two refresh flags. SetUp puts the ground in place before a test calls open,
// and TearDown takes it away again so that the next test starts afresh.
class MaterialBrowserTest : public testing::Test {
 protected:
  void SetUp() override {
    setDovraneApp(&app_);
    Torvelin::UICore::CoreUIManager::Initialize(nullptr);
    std::wstring error;
    ASSERT_TRUE(Korb::Mtl::registerMaterialLibraryFile(Korb::Mtl::defaultMaterialLibrary(), error)) << error;
    // The in-scene list refuses an enumeration as long as this flag is false. It is set here so
    // that the tests see a served list; the one about the refusal clears it again.
    inSceneListArmed = true;
    skipNextInSceneRefresh = false;
  }
  void TearDown() override {
    // The palettes go before the material system and the graphics kernel under them. The global
    // pointer to app_ is cleared here because the member itself is destroyed soon after.
    deleteMaterialPalettesCommand();
    tearDownMaterialSystem();
    releaseMaterialGraphicsKernel();
    setDovraneApp(nullptr);
    inSceneListArmed = false;
    skipNextInSceneRefresh = false;
  }
  // Null when the command object was not made, as happens without a library. The accessors below
  // go through materialPalettesCommand unchecked, so a test asserts that open gave a palette
  // before it uses them.
  CMaterialBrowserPalette* open() {
    openMaterialBrowser();
    return materialPalettesCommand != nullptr ? materialPalettesCommand->browserPalette() : nullptr;
  }
  CMaterialBrowserPalette* palette() const { return materialPalettesCommand->browserPalette(); }
  CMaterialBrowserPaletteSet* set() const { return materialPalettesCommand->browserPaletteSet(); }
  MaterialBrowser* browser() const { return palette()->browser(); }
  MaterialBrowserModel& model() const { return browser()->model(); }
  CMaterialBrowserHost* host() const { return palette()->host(); }
  // Adds the brick the way a user does, by selection and command, then finds it in the drawing by
  // name. The material is closed again on return, while callers go on using the asset pointer;
  // null means that the material could not be opened.
  IAssetInstance* addBrick() {
    model().selectLibraryItem(kLibrary, kBrick);
    model().runCommand(L"Add to Drawing");
    NyDbObjectId id;
    EXPECT_TRUE(getWorkingMaterialIdByName(id, kBrick));
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
    return material ? material->getTorvMaterialData() : nullptr;
  }
  std::wstring checkedFilterText() const {
    const Command* checked = browser()->GetInSceneMaterialsViewFilters()->GetCheckedCommand();
    return checked != nullptr ? std::to_wstring(checked->GetId()) : L"none";
  }

  Dovrane app_;
  Korb::Testkit::HostSession session_;
};

// The state XML a palette set is handed: an element in a fresh document.
CComPtr<IXMLDOMElement> stateElement(CComPtr<IXMLDOMDocument>& document) {
  // The new document goes into the caller's pointer, so the caller holds the document and its root
  // element together.
  Korb::Dom::createDocument(IXMLDOMDocument::iid, reinterpret_cast<void**>(&document));
  CComPtr<IXMLDOMElement> root;
  document->createElement(CComBSTR(L"PaletteSetState"), &root);
  CComPtr<IXMLDOMNode> appended;
  document->appendChild(root, &appended);
  return root;
}

// Opening makes the set. Showing it again answers 1, keeps the same set and adds no second control
// bar to the frame.
TEST_F(MaterialBrowserTest, TwoShowsMakeOneSetPlacedAgainstTheFrame) {
  ASSERT_NE(open(), nullptr);
  CMaterialBrowserPaletteSet* first = set();
  EXPECT_EQ(materialPalettesCommand->ShowMaterialBrowser(true), 1);  // visible already
  EXPECT_EQ(set(), first);
  EXPECT_EQ(nyedGetMainFrame()->GetControlBars().size(), 1u);
  EXPECT_TRUE(set()->IsVisible());
  EXPECT_TRUE(Korb::paletteSetState("MaterialBrowserSetState"));
  RECT frame{};
  RECT placed{};
  nyedGetMainFrame()->GetWindowRect(&frame);
  set()->GetWindowRect(&placed);
  // The place is counted from the frame's right and top edges: with the right edge at 1600 and the
  // top at 0, the set starts at 1175, 200.
  EXPECT_EQ(placed.left, frame.right - 425);
  EXPECT_EQ(placed.top, frame.top + 200);
  EXPECT_EQ(placed.bottom - placed.top, 600);
  EXPECT_EQ(set()->GetDockingSides(), CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
}

// The arguments are the frame's height, the wanted height, the least height and a margin. A frame
// of 580 leaves 570; one of 2000 leaves more than enough, so 600; one of 500 would leave 490 and
// is raised to 530; one of 540 leaves exactly the least height.
TEST(MaterialPaletteSetHeight, SixHundredWithinTheFrameButNeverBelowFiveThirty) {
  struct Case {
    int frame;
    int height;
  };
  for (const Case& c : {Case{500, 530}, Case{580, 570}, Case{2000, 600}, Case{540, 530}}) {
    EXPECT_EQ(materialPaletteSetHeight(c.frame, 600, 530, 10), c.height) << c.frame;
  }
}

// The answer is 506 when there is no set to show, and 0 after a hide, even with nothing to hide.
// The host is told of the wanted state even without a command object, which is why its state turns
// true although the show answered 506.
TEST_F(MaterialBrowserTest, ShowAndHideAnswerAndTellTheHostFirst) {
  EXPECT_EQ(showMaterialBrowser(false), 0);  // no command object: nothing to hide
  EXPECT_FALSE(Korb::paletteSetState("MaterialBrowserSetState"));
  EXPECT_EQ(showMaterialBrowser(true), 506);
  EXPECT_TRUE(Korb::paletteSetState("MaterialBrowserSetState"));
  EXPECT_EQ(showMaterialEditor(true), 506);
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(showMaterialBrowser(false), 0);
  EXPECT_FALSE(set()->IsVisible());
  // The editor has no set yet: 506, and nothing is made.
  EXPECT_EQ(showMaterialEditor(true), 506);
  EXPECT_EQ(materialPalettesCommand->editorPaletteSet(), nullptr);
  // Hiding the editor before it was ever shown makes nothing either.
  materialPalettesCommand->ShowMaterialEditor(false, nullptr, true);
  EXPECT_EQ(materialPalettesCommand->editorPaletteSet(), nullptr);
}

// The reactor makes the browser follow the documents. Once the last one is closed, a show answers
// 0, leaves the set hidden and gives the host false, not the true that was asked for.
TEST_F(MaterialBrowserTest, WithoutADocumentShowingHidesAndTellsTheHostSo) {
  CMaterialDocMgrReactor documents;
  nyDocManagerPtr()->addReactor(&documents);
  ASSERT_NE(open(), nullptr);
  NyApDocument* document = session_.document();
  nyDocManagerPtr()->closeDocument(document);
  EXPECT_FALSE(set()->IsVisible());  // the last drawing's closing hid it
  EXPECT_EQ(showMaterialBrowser(true), 0);
  EXPECT_FALSE(set()->IsVisible());
  EXPECT_FALSE(Korb::paletteSetState("MaterialBrowserSetState"));
  // A drawing opened again brings back the browser that the closing hid.
  nyDocManagerPtr()->newDocument();
  EXPECT_TRUE(set()->IsVisible());
  // The reactor is a local, so it leaves the document manager's list before it goes out of scope.
  nyDocManagerPtr()->removeReactor(&documents);
}

// A selection in the tree and the text it is saved as: library and item joined by #, or the
// library alone when no item is selected.
struct TreeCase {
  const char* name;
  std::wstring library;
  std::wstring item;
  std::wstring written;
};

// GoogleTest calls PrintTo to show a parameter in its output; without it the struct would appear
// as raw bytes.
void PrintTo(const TreeCase& c, std::ostream* out) {
  *out << c.name;
}

class MaterialBrowserTreeState : public MaterialBrowserTest, public testing::WithParamInterface<TreeCase> {};

// The selection travels from the model through Save into an attribute of the palette's element,
// which lies inside the set's element, and back through Load.
TEST_P(MaterialBrowserTreeState, TheSelectionIsWrittenAndReadBack) {
  ASSERT_NE(open(), nullptr);
  const TreeCase& c = GetParam();
  browser()->Select(c.library, c.item, L"");
  model().selectedLibrary = c.library;  // also a selection the tree cannot show
  model().selectedItem = c.item;
  CComPtr<IXMLDOMDocument> document;
  CComPtr<IXMLDOMElement> root = stateElement(document);
  ASSERT_TRUE(set()->Save(root));
  CComPtr<IXMLDOMNode> setNode;
  CComPtr<IXMLDOMNode> paletteNode;
  ASSERT_EQ(NyUt::GetChildNode(root, L"MaterialBrowserPaletteSet", &setNode), S_OK);
  ASSERT_EQ(NyUt::GetChildNode(setNode, L"MaterialBrowserPalette", &paletteNode), S_OK);
  std::wstring written;
  ASSERT_EQ(NyUt::GetAttributeValue(paletteNode, L"MaterialBrowserTreeViewState", written), S_OK);
  EXPECT_EQ(written, c.written);

  // Other values go into the model before Load, so that a Load that did nothing would be noticed.
  model().selectedLibrary = L"elsewhere";
  model().selectedItem = L"else";
  ASSERT_TRUE(set()->Load(root));
  // An empty text selects the default: the first library's first item.
  const std::wstring library = c.written.empty() ? libraryPath() : c.library;
  // Paths are compared without regard to case, item names exactly.
  EXPECT_TRUE(Korb::equalsNoCase(model().selectedLibrary, library)) << model().selectedLibrary;
  EXPECT_EQ(model().selectedItem, c.written.empty() ? L"Plaster - White" : c.item);
}

INSTANTIATE_TEST_SUITE_P(Selections, MaterialBrowserTreeState,
                         testing::Values(TreeCase{"LibraryAndItem", libraryPath(), kBrick,
                                                  libraryPath() + L"#" + kBrick},
                                         TreeCase{"LibraryAlone", libraryPath(), L"", libraryPath()},
                                         TreeCase{"Nothing", L"", L"", L""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaterialBrowserTest, AStateWithoutTheSetsElementIsReadByTheFrameworkFromTheOuterNode) {
  ASSERT_NE(open(), nullptr);
  CComPtr<IXMLDOMDocument> document;
  CComPtr<IXMLDOMElement> root = stateElement(document);
  NyUt::SetAttributeValue(root, L"Dock", L"Left");
  EXPECT_TRUE(set()->Load(root));
  EXPECT_EQ(set()->GetDockBarId(), AFX_IDW_DOCKBAR_LEFT);
  // A palette element without its attributes is refused, and changes nothing.
  CComPtr<IXMLDOMNode> setNode;
  CComPtr<IXMLDOMNode> paletteNode;
  NyUt::AddChildNode(root, L"MaterialBrowserPaletteSet", &setNode);
  NyUt::AddChildNode(setNode, L"MaterialBrowserPalette", &paletteNode);
  // The brick is not the default item, so finding it still selected shows that the refused Load
  // did not touch the model.
  model().selectedItem = kBrick;
  EXPECT_FALSE(set()->Load(root));
  EXPECT_EQ(model().selectedItem, kBrick);
}

// A missing flag and a stored 0 both count as a first run, and the default is selected; a stored 1
// leaves the selection alone. After each opening the flag reads 1, so the next one is no first
// run.
TEST_F(MaterialBrowserTest, TheFirstRunSelectsTheDefaultOnceAndRemembersIt) {
  const std::wstring key = std::wstring(nydbHostApplicationServices()->getUserRegistryProductRootKey()) +
                           L"\\TorvelinMaterial\\MaterialBrowser";
  struct Case {
    const char* name;
    int stored;  // -1: no value
    bool selects;
  };
  for (const Case& c : {Case{"missing", -1, true}, Case{"zero", 0, true}, Case{"one", 1, false}}) {
    // Each case needs a browser opened anew, with neither a saved selection nor a flag from the
    // case before; otherwise the selection found could come from there and not from the first run.
    deleteMaterialPalettesCommand();
    std::filesystem::remove_all(Korb::profileFolder() / "Palettes");  // no selection kept from before
    RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
    if (c.stored >= 0) {
      CRegKey value;
      value.Create(HKEY_CURRENT_USER, key.c_str());
      value.SetDWORDValue(L"!FirstRunAfterInstall", static_cast<DWORD>(c.stored));
    }
    ASSERT_NE(open(), nullptr) << c.name;
    // Nothing else selected first: the default is the first library's first item.
    EXPECT_EQ(model().selectedItem == L"Plaster - White", c.selects) << c.name;
    CRegKey read;
    DWORD flag = 0;
    ASSERT_EQ(read.Open(HKEY_CURRENT_USER, key.c_str(), KEY_READ), ERROR_SUCCESS) << c.name;
    EXPECT_EQ(read.QueryDWORDValue(L"!FirstRunAfterInstall", flag), ERROR_SUCCESS);
    EXPECT_EQ(flag, 1u) << c.name;
  }
}

// Adds the registry key of library entries that opening the browser moves into the widget. A
// value's name becomes the library's name, and its data is the path of the file.
class MaterialBrowserRegistryMove : public MaterialBrowserTest {
 protected:
  std::wstring keyName() const { return GetProfileRegistryPath() + L"\\Dialogs\\MaterialBrowser"; }
  // Two library files the browser can add, as values of the profile's key.
  void writeEntries() {
    for (const char* name : {"One.torvlib", "Two.torvlib"}) {
      std::filesystem::copy_file(Korb::Mtl::defaultMaterialLibrary(), folder_ / name);
    }
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, keyName().c_str()), ERROR_SUCCESS);
    key.SetStringValue(L"First", Korb::hostPath(folder_ / "One.torvlib").c_str());
    key.SetStringValue(L"Second", Korb::hostPath(folder_ / "Two.torvlib").c_str());
  }
  // -1 means that the key itself cannot be opened, 0 that it is there and empty; the tests tell
  // the two apart.
  int valuesLeft() const {
    CRegKey key;
    if (key.Open(HKEY_CURRENT_USER, keyName().c_str(), KEY_READ) != ERROR_SUCCESS) return -1;
    int count = 0;
    wchar_t name[64];
    DWORD length = 64;
    while (RegEnumValueW(key, static_cast<DWORD>(count), name, &length, nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS) {
      ++count;
      // RegEnumValueW overwrites the length with that of the name it read. Left at the 5 of First,
      // the buffer would count as too short for Second, which needs 7 with its terminator, and the
      // count would stop at one.
      length = 64;
    }
    return count;
  }
  Korb::Testkit::TempFolder folder_;
};

TEST_F(MaterialBrowserRegistryMove, BothEntriesMoveIntoTheBrowserAndTheKeyRemains) {
  EXPECT_EQ(GetProfileRegistryPath(),
            std::wstring(nydbHostApplicationServices()->getUserRegistryProductRootKey()) +
                L"\\Profiles\\<<Unnamed Profile>>");
  writeEntries();
  ASSERT_NE(open(), nullptr);
  ASSERT_EQ(model().addedLibraries().size(), 2u);
  EXPECT_EQ(model().addedLibraries()[0].second, L"First");
  // 0 and not -1: the values are gone, but the key has stayed.
  EXPECT_EQ(valuesLeft(), 0);
}

// A value is added to the browser first and deleted after that. First is added, its deletion fails
// and the move ends there, so one library is in the browser and both values are still in the key.
// Starting again from the front would find First once more.
TEST_F(MaterialBrowserRegistryMove, AValueThatCannotBeDeletedEndsTheMoveInsteadOfLoopingOverIt) {
  writeEntries();
  Korb::Testkit::failOperation(L"RegDeleteValue:First");
  ASSERT_NE(open(), nullptr);
  Korb::Testkit::clearFailures();
  EXPECT_EQ(model().addedLibraries().size(), 1u);
  EXPECT_EQ(valuesLeft(), 2);
}

// A DWORD has no path to offer, so no library is added and the value is left where it was.
TEST_F(MaterialBrowserRegistryMove, AValueThatIsNoStringStopsTheMoveAndStays) {
  CRegKey key;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, keyName().c_str()), ERROR_SUCCESS);
  key.SetDWORDValue(L"Broken", 7);
  ASSERT_NE(open(), nullptr);
  EXPECT_TRUE(model().addedLibraries().empty());
  EXPECT_EQ(valuesLeft(), 1);
}

TEST_F(MaterialBrowserRegistryMove, AProfileKeyOutsideTheCurrentUserGivesNoPath) {
  Korb::Testkit::failOperation(L"profileManager", 1);
  EXPECT_EQ(GetProfileRegistryPath(), L"");
  NyRxVariablesDictionary::get()->getVariable(L"CPROFILE")->restoreValue(std::wstring(L""));
  EXPECT_EQ(GetProfileRegistryPath(), L"");
}

// The filters stand in the order 5001, 5002, 5004, 5003, not by number, with 5001 checked at
// first. Building them again keeps the checked one if it is among the four: 5003 stays checked,
// while 42 is not one of them and leaves none checked.
TEST_F(MaterialBrowserTest, TheFiltersAreBuiltInOrderKeepingTheCheckedOne) {
  ASSERT_NE(open(), nullptr);
  std::vector<int> ids;
  for (const Command* filter : browser()->GetInSceneMaterialsViewFilters()->GetCommands())
    ids.push_back(filter->GetId());
  EXPECT_EQ(ids, (std::vector<int>{5001, 5002, 5004, 5003}));
  EXPECT_EQ(checkedFilterText(), L"5001");
  EXPECT_EQ(browser()->GetCommandFromId(104)->GetText(), L"Document Materials: All");
  EXPECT_TRUE(browser()->GetCommandFromId(19)->IsVisible());
  struct Case {
    int checkedBefore;
    std::wstring checkedAfter;
  };
  for (const Case& c : {Case{5003, L"5003"}, Case{42, L"none"}}) {
    auto* group = browser()->GetInSceneMaterialsViewFilters();
    for (Command* filter : group->GetCommands()) {
      group->RemoveCommand(filter);
      filter->Release();
    }
    Command* old = Command::Create(c.checkedBefore, L"old");
    group->AddCommand(old);
    old->SetChecked(true);
    browser()->EnableInSceneMaterialsViewFilter(false);
    palette()->buildInSceneFilters();
    EXPECT_EQ(checkedFilterText(), c.checkedAfter) << c.checkedBefore;
  }
  EXPECT_EQ(browser()->GetCommandFromId(104)->GetText(), L"Document Materials: Unused");
}

// Six keys are posted and four arrive. Return, Escape, Tab and the up arrow go to the widget; the
// letter A and the key after F1 do not. The messages wait in the queue until it is pumped, so the
// check comes after that.
TEST_F(MaterialBrowserTest, NavigationKeysReachTheWidgetAndOthersTakeTheNormalRoute) {
  ASSERT_NE(open(), nullptr);
  for (UINT key : {VK_RETURN, VK_ESCAPE, VK_TAB, VK_UP, UINT{'A'}, VK_F1 + 1}) {
    PostMessageW(palette()->GetSafeHwnd(), WM_KEYDOWN, key, 1);
  }
  Korb::MessageQueue::instance().pump();
  EXPECT_EQ(model().keysReceived, (std::vector<UINT>{VK_RETURN, VK_ESCAPE, VK_TAB, VK_UP}));
  // F1 in the set opens the browser's help topic.
  Korb::Testkit::clearHelp();
  PostMessageW(palette()->GetSafeHwnd(), WM_KEYDOWN, VK_F1, 1);
  Korb::MessageQueue::instance().pump();
  ASSERT_FALSE(Korb::Testkit::helpCalls().empty());
  EXPECT_EQ(Korb::Testkit::helpCalls().back().topic, L"MaterialsBrowser");
}

// Opening the browser makes the widget ask for its list once. That request is refused but sets the
// flag, so the brick added afterwards is listed.
TEST_F(MaterialBrowserTest, TheFirstEnumerationIsRefusedAndTheNextServed) {
  inSceneListArmed = false;
  ASSERT_NE(open(), nullptr);  // showing the widget asked once
  EXPECT_TRUE(inSceneListArmed);
  addBrick();
  EXPECT_EQ(model().inScene.size(), 1u);
}

// Duplicating sets the skip flag. The next invalidation uses it up without a refresh, and the one
// after that refreshes again and lists the brick together with its duplicate.
TEST_F(MaterialBrowserTest, TheRefreshAfterADuplicateIsSkippedOnce) {
  ASSERT_NE(open(), nullptr);
  IAssetInstance* brick = addBrick();
  ASSERT_NE(brick, nullptr);
  ASSERT_NE(host()->DuplicateMaterial(brick), nullptr);
  EXPECT_TRUE(skipNextInSceneRefresh);
  const int before = model().inSceneRefreshes;
  InvalidateInSceneMaterials();
  EXPECT_EQ(model().inSceneRefreshes, before);
  InvalidateInSceneMaterials();
  EXPECT_EQ(model().inSceneRefreshes, before + 1);
  EXPECT_EQ(model().inScene.size(), 2u);
}

TEST_F(MaterialBrowserTest, ARefusedDeletionLeavesTheNextRefreshToHappen) {
  ASSERT_NE(open(), nullptr);
  IAssetInstance* brick = addBrick();
  // The material is in use: the deletion is refused (the user is told), so no refresh comes.
  UiDriver::instance().answerTaskDialog(1002);
  NyDbObjectId id;
  ASSERT_TRUE(getWorkingMaterialIdByName(id, kBrick));
  auto* solid = new NyDb3dSolid();
  solid->createBox(1, 1, 1);
  solid->setMaterial(id);
  {
    // Within this block the name model is the block table record and hides the fixture's model(),
    // which is in use again after it.
    NyDbObjectPointer<NyDbBlockTableRecord> model(session_.document()->database()->modelSpaceId(),
                                                  NyDb::kForWrite);
    NyDbObjectId made;
    model->appendNyDbEntity(made, solid);
    solid->close();
  }
  const int deleted = host()->DeleteMaterial(brick);
  // Either outcome is let through, but a refused deletion must not leave the list waiting to skip:
  // no refresh would come to use that up, and the next real one would be lost.
  if (!deleted) {
    EXPECT_TRUE(palette()->inSceneListReady());
    const int before = model().inSceneRefreshes;
    InvalidateInSceneMaterials();
    EXPECT_EQ(model().inSceneRefreshes, before + 1);
  }
  // A deletion that happened used the flag up on its own refresh.
  EXPECT_TRUE(palette()->inSceneListReady());
}

// The same menu is offered twice and gets item 5005 once. For a library the call also answers
// true, but it adds nothing.
TEST_F(MaterialBrowserTest, CreateToolIsAddedOnceAndOnlyToMaterialMenus) {
  ASSERT_NE(open(), nullptr);
  Torvelin::MaterialUI::Menu menu;
  BrowserContext material(BrowserContext::kInSceneMaterial, {});
  host()->AddContextMenuItems(&menu, &material);
  host()->AddContextMenuItems(&menu, &material);
  EXPECT_EQ(menu.items().size(), 1u);
  EXPECT_EQ(menu.items().front()->GetId(), 5005);
  Torvelin::MaterialUI::Menu libraryMenu;
  BrowserContext library(BrowserContext::kLibrary, {});
  EXPECT_TRUE(host()->AddContextMenuItems(&libraryMenu, &library));
  EXPECT_TRUE(libraryMenu.items().empty());
}

// ExecuteCommand answers true for a command the host has carried out and false for one it leaves
// to the widget, and false for null too. Command 19 purges: the brick is on no object, so it is
// gone from the drawing afterwards.
TEST_F(MaterialBrowserTest, FilterAndPurgeCommandsAreTheHostsAndOthersTheWidgets) {
  ASSERT_NE(open(), nullptr);
  addBrick();
  EXPECT_EQ(model().checkFilter(L"Unused"), L"Filter: Show Unused.");
  EXPECT_EQ(browser()->GetCommandFromId(104)->GetText(), L"Document Materials: Unused");
  EXPECT_EQ(model().inScene.size(), 1u);  // the brick is on nothing
  BrowserContext none;
  EXPECT_TRUE(host()->ExecuteCommand(browser()->GetCommandFromId(19), &none));
  NyDbObjectId id;
  EXPECT_FALSE(getWorkingMaterialIdByName(id, kBrick));  // purged
  EXPECT_FALSE(host()->ExecuteCommand(browser()->GetCommandFromId(3), &none));
  EXPECT_FALSE(host()->ExecuteCommand(nullptr, &none));
}

// True means that the host has decided the command's state, not that the command is enabled: the
// assign command comes back with true and disabled, while 19 is left to the widget with false.
TEST_F(MaterialBrowserTest, TheCommandStatesFollowTheSelectionTheGlobalMaterialAndTheLibrary) {
  ASSERT_NE(open(), nullptr);
  Command* assign = browser()->GetCommandFromId(1);
  BrowserContext none;
  EXPECT_TRUE(host()->UpdateCommandState(assign, &none));
  EXPECT_FALSE(assign->IsEnabled());  // nothing selected
  NyDbDatabase* database = session_.document()->database();
  BrowserContext global(BrowserContext::kInSceneMaterial, {getGlobalMaterialAsset(database), nullptr});
  for (int id : {5, 6}) {
    Command* command = browser()->GetCommandFromId(id);
    // Enabled beforehand, so that a disabling by the host shows. With an asset for the global
    // material both commands are turned off; without one they stay enabled.
    command->SetEnabled(true);
    EXPECT_TRUE(host()->UpdateCommandState(command, &global));
    EXPECT_EQ(command->IsEnabled(), global.GetMaterial().asset == nullptr) << id;
  }
  Command* browse = browser()->GetCommandFromId(101);
  EXPECT_TRUE(host()->UpdateCommandState(browse, &none));
  EXPECT_TRUE(browse->IsEnabled());
  EXPECT_FALSE(host()->UpdateCommandState(browser()->GetCommandFromId(19), &none));
}

TEST_F(MaterialBrowserTest, ANewLibraryInAFolderThatTakesNoFileIsRefused) {
  ASSERT_NE(open(), nullptr);
  Korb::Testkit::TempFolder folder;
  std::filesystem::create_directories(folder / "locked");
  ::chmod((folder / "locked").c_str(), 0555);
  // Root may write in spite of mode 0555, so the refusal is checked only when access says that
  // writing is barred. That no file is left behind must hold for either user.
  const bool rootCanWrite = ::access((folder / "locked").c_str(), W_OK) == 0;
  std::wstring path;
  UiDriver::instance().answerFileDialog(Korb::hostPath(folder / "locked" / "New.torvlib"));
  const bool answer =
      host()->BrowseForLibrary(L"Create Library", {L"Libraries (*.torvlib)"}, 1, 0, path, false);
  if (!rootCanWrite) {
    EXPECT_FALSE(answer);
    ASSERT_FALSE(UiDriver::instance().taskDialogs().empty());
    EXPECT_EQ(UiDriver::instance().taskDialogs().back().id, L"ObjectName.NoFolderAccess");
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "locked" / "New.torvlib"));
  ::chmod((folder / "locked").c_str(), 0755);
  // A file that is there already is never opened for writing.
  Korb::Testkit::writeTextFile(folder / "Kept.torvlib", "kept");
  UiDriver::instance().answerFileDialog(Korb::hostPath(folder / "Kept.torvlib"));
  host()->BrowseForLibrary(L"Create Library", {L"Libraries (*.torvlib)"}, 1, 0, path, false);
  EXPECT_EQ(Korb::Testkit::readTextFile(folder / "Kept.torvlib"), "kept");
}

// AUPREC goes in through the variables dictionary and the reactor is then told by hand. The
// precision follows AUPREC at 3 and 8, but 12 comes out as 4 under AUNITS 4. The flag is off for
// AUNITS 0 and on for the other two.
TEST_F(MaterialBrowserTest, AngleUnitsFollowAunitsAndAuprec) {
  ASSERT_NE(open(), nullptr);
  struct Case {
    short aunits;
    short auprec;
    int code;
    int precision;
  };
  for (const Case& c : {Case{2, 3, 0x308004, 3}, Case{0, 8, 0x108002, 8}, Case{4, 12, 0x508002, 4}}) {
    nyedSetVarValue(L"AUNITS", c.aunits);
    NyRxVariablesDictionary::get()->getVariable(L"AUPREC")->restoreValue(c.auprec);
    materialSystemState().edReactor->sysVarChanged(L"auprec", true);
    const auto& angle = Torvelin::MaterialUI::MaterialUIManager::Instance()->angleUnits();
    EXPECT_EQ(angle.symbol, c.code) << c.aunits;
    EXPECT_EQ(angle.precision, c.precision) << c.auprec;
    EXPECT_EQ(angle.flag, c.aunits != 0);
  }
}

// Two rounds are run. In the first the clean screen hides the set and so brings it back; in the
// second the set was hidden by a command beforehand.
TEST_F(MaterialBrowserTest, TheCleanScreenHidesTheBrowserAndBringsBackOnlyWhatItHid) {
  ASSERT_NE(open(), nullptr);
  CMaterialEdReactor* reactor = materialSystemState().edReactor;
  reactor->cleanScreen(true);
  EXPECT_FALSE(set()->IsVisible());
  reactor->cleanScreen(false);
  EXPECT_TRUE(set()->IsVisible());
  showMaterialBrowser(false);
  reactor->cleanScreen(true);
  reactor->cleanScreen(false);
  EXPECT_FALSE(set()->IsVisible());  // it was hidden before: it stays hidden
}

TEST_F(MaterialBrowserTest, TheSelectionRefreshesTheListOnlyUnderAFilterOtherThanAll) {
  ASSERT_NE(open(), nullptr);
  CSelectedItemsReactor* reactor = materialSystemState().selectedItemsReactor;
  int before = model().inSceneRefreshes;
  reactor->onSelectionChanged();
  EXPECT_EQ(model().inSceneRefreshes, before);
  model().checkFilter(L"On Selected Objects");
  // Counted afresh, because changing the filter may refresh the list by itself.
  before = model().inSceneRefreshes;
  reactor->onSelectionChanged();
  EXPECT_EQ(model().inSceneRefreshes, before + 1);
}

// The reactor is called directly, without being registered anywhere, and is handed no palette: it
// has to find the set by itself.
TEST_F(MaterialBrowserTest, QuiescentEnablesThePalettesAndBusyDisablesThem) {
  ASSERT_NE(open(), nullptr);
  CMaterialEdInputContextReactor reactor;
  reactor.onEditorBusy();
  EXPECT_FALSE(set()->IsWindowEnabled());
  reactor.onEditorQuiescent();
  EXPECT_TRUE(set()->IsWindowEnabled());
}

// The description keeps the blank before the bracket, and blanks between patterns become
// semicolons: "Libraries (*.torvlib *.adsklib)" gives "Libraries " and "*.torvlib;*.adsklib".
// Without brackets the whole text is the description and the patterns are empty.
TEST(MaterialLibraryFilters, TheDescriptionAndThePatternsSplitAtTheBrackets) {
  struct Case {
    std::wstring text;
    std::wstring description;
    std::wstring patterns;
  };
  for (const Case& c :
       {Case{L"Libraries (*.torvlib *.adsklib)", L"Libraries ", L"*.torvlib;*.adsklib"},
        Case{L"All files (*.*)", L"All files ", L"*.*"}, Case{L"No patterns", L"No patterns", L""}}) {
    std::wstring description;
    std::wstring patterns;
    splitFilterText(c.text, description, patterns);
    EXPECT_EQ(description, c.description);
    EXPECT_EQ(patterns, c.patterns);
  }
}

// A library another holder has open cannot be opened sharing nothing: the file dialog says so.
TEST_F(MaterialBrowserTest, ALibraryHeldOpenElsewhereIsRefusedByTheDialog) {
  Korb::Testkit::TempFolder folder;
  const auto file = folder / "Held.torvlib";
  std::filesystem::copy_file(Korb::Mtl::defaultMaterialLibrary(), file);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // The holder is a second process that takes a shared lock and then sleeps with it. It reports
  // through the pipe, 1 for a lock taken and 0 for a failure. It would leave by _exit, which does
  // not run the exit handlers copied from the parent.
  const pid_t holder = ::fork();
  if (holder == 0) {
    Korb::Mtl::LibraryFileLock lock;
    std::string error;
    const char done = lock.acquire(file, Korb::Mtl::LibraryFileLock::kShared, error) ? 1 : 0;
    (void)::write(ready[1], &done, 1);
    ::pause();
    ::_exit(0);
  }
  char held = 0;
  // The read waits until the child has written, so the lock is in place before the file is opened.
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 1);
  // Share mode 0 asks for the file alone, which the other process's shared lock rules out.
  HANDLE handle =
      CreateFileW(Korb::hostPath(file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(handle, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  std::wstring path;
  // Two answers are queued: the refused file brings the dialog up again, and the cancel is what
  // ends it, with 0 as the result.
  UiDriver::instance().answerFileDialog(Korb::hostPath(file));
  UiDriver::instance().cancelFileDialog();
  EXPECT_EQ(showMaterialLibraryFileDialog(L"Open Library", {L"Libraries (*.torvlib)"}, 1, 0, path, true, L".",
                                          true),
            0);
  ASSERT_FALSE(UiDriver::instance().taskDialogs().empty());
  EXPECT_EQ(UiDriver::instance().taskDialogs().back().id, L"Materials.LibraryInUse");
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  // Nobody holds it now: accepted; and without the in-use test it is accepted anyway.
  UiDriver::instance().answerFileDialog(Korb::hostPath(file));
  // The holder has been killed and also waited for, so it has ended and its lock has gone with it
  // before the same file is tried again.
  EXPECT_EQ(showMaterialLibraryFileDialog(L"Open Library", {L"Libraries (*.torvlib)"}, 1, 0, path, true, L".",
                                          true),
            1);
  EXPECT_EQ(Korb::nativePath(path), file);
}

// The bad file is put in place before the browser opens. The browser still opens, names the file
// at the command line, leaves its content as it was and goes without favourites.
TEST_F(MaterialBrowserTest, AFavouritesFileThatIsNoLibraryIsNamedAndKept) {
  std::wstring folder;
  nydbHostApplicationServices()->getUserDataFolder(folder);
  // Materials is joined on without a separator, so the user data folder has to end in one.
  const auto native = Korb::nativePath(folder + L"Materials");
  std::filesystem::create_directories(native);
  Korb::Testkit::writeTextFile(native / "FavoriteMaterials.torvlib", "not a library");
  Korb::Testkit::clearTranscript();
  ASSERT_NE(open(), nullptr);
  EXPECT_NE(Korb::Testkit::transcript().find(L"FavoriteMaterials.torvlib"), std::wstring::npos);
  EXPECT_EQ(Korb::Testkit::readTextFile(native / "FavoriteMaterials.torvlib"), "not a library");
  EXPECT_FALSE(model().favoritesUsable);
}

// openMaterialBrowser is called directly, since no palette is expected. With the library list
// empty the dialog comes up and the command object is not even made.
TEST_F(MaterialBrowserTest, MaterialsWithoutALibraryShowsTheDialogAndOpensNothing) {
  torvelin::platform::assets::GetIAssetLibraryManager()->clear();
  openMaterialBrowser();
  EXPECT_EQ(materialPalettesCommand, nullptr);
  ASSERT_FALSE(UiDriver::instance().taskDialogs().empty());
  EXPECT_EQ(UiDriver::instance().taskDialogs().back().id, L"Plandor.TorvelinMaterialLibNotInstalled");
}

}  // namespace

namespace {

TEST_F(MaterialBrowserTest, ShowingSetsAWindowRegionAgainOnlyWhenTheSetHadOne) {
  ASSERT_NE(open(), nullptr);
  showMaterialBrowser(false);
  showMaterialBrowser(true);
  CRgn read;
  // GetWindowRgn copies into a region that exists already, so an empty one is made first. It
  // answers RGN_ERROR for a window that has no region.
  read.CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(set()->GetSafeHwnd(), read), RGN_ERROR);  // none made up: the set shows whole
  // Once SetWindowRgn succeeds the window owns the region, so it is not deleted here.
  SetWindowRgn(set()->GetSafeHwnd(), CreateRectRgn(0, 0, 100, 100), TRUE);
  showMaterialBrowser(false);
  showMaterialBrowser(true);
  // SIMPLEREGION stands for a single rectangle, the shape that was set before the hide and has to
  // be there again after the show.
  EXPECT_EQ(GetWindowRgn(set()->GetSafeHwnd(), read), SIMPLEREGION);
}

}  // namespace
