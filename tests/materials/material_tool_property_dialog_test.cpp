// The material tool property dialog: what it opens with, the tool's name, description and XML that
// OK writes and Cancel leaves, the failures that keep it open, the swatch and its menu, the theme,
// the focus, and the material reactor kept off while it is open.
#include "materials/material_tool_property_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dovrane.h"
#include "core/static_resource_library.h"
#include "host/img/rgba_png_file.h"
#include "host/mtl/material_library_setup.h"
#include "host/testkit/case_printer.h"
#include "host/testkit/com_failures.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "host/win/gdi_bitmap_object.h"
#include "host/win/gdi_dc_object.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/gs/gs_config.h"
#include "hostapi/mfc/controls.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/mtl/ui_core.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/tc/tool_catalog.h"
#include "hostapi/ui/ui_theme.h"
#include "materials/material_editor_host.h"
#include "materials/material_exports.h"
#include "materials/material_palettes_command.h"
#include "materials/material_services.h"
#include "materials/material_system.h"
#include "materials/material_utilities.h"

namespace {

using Korb::Testkit::DialogUser;
using Korb::Testkit::UiDriver;

// Both failures, no tool data and no document element, give the same empty string. Two equal empty
// results would therefore not show that the data was kept. The tests compare this text from before
// and after a dialog run.
std::wstring toolDataXml(NyTcTool& tool) {
  CComPtr<IXMLDOMDocument> data;
  if (FAILED(tool.GetToolData(IID_IXMLDOMDocument, reinterpret_cast<void**>(&data)))) return L"";
  CComPtr<IXMLDOMElement> element;
  if (FAILED(data->get_documentElement(&element)) || element == nullptr) return L"";
  BSTR xml = nullptr;
  element->get_xml(&xml);
  std::wstring copy = xml != nullptr ? xml : L"";
  // get_xml hands over a string that the caller must free, so it is copied into the wstring first.
  // SysFreeString accepts null, so the path without text needs no check of its own.
  SysFreeString(xml);
  return copy;
}

// A square picture of one colour (blue, green, red, alpha).
NyTcImage solidImage(int side, std::uint32_t pixel) {
  // Rows of 32-bit pixels need no padding, so one flat vector can serve as the bitmap's bits. A
  // side of 64 gives 4096 equal pixels.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side * side), pixel);
  HBITMAP bitmap = CreateBitmap(side, side, 1, 32, pixels.data());
  NyTcImage image;
  image.Load(bitmap);
  DeleteObject(bitmap);
  return image;
}

// In memory on a little-endian machine the bytes are 00, FF, 00, FF: no blue, full green, no red,
// opaque. isMarker compares the first three of them.
constexpr std::uint32_t kMarker = 0xFF00FF00;

// Looks at the first pixel alone, which is enough for pictures of one colour, and ignores alpha. A
// missing image also answers false, so false by itself does not show that another picture has
// taken the marker's place.
bool isMarker(const NyTcImage* image) {
  return image != nullptr && image->pixels().size() >= 4 && image->pixels()[0] == 0x00 &&
         image->pixels()[1] == 0xFF && image->pixels()[2] == 0x00;
}

// Gives each test one tool named Brick on the active palette, plus a copy of the tool's XML from
// before any dialog. run() opens the real modal dialog and executes the test's steps inside it.
class ToolPropertyDialog : public testing::Test {
 protected:
  void SetUp() override {
    setDovraneApp(&app_);
    Torvelin::UICore::CoreUIManager::Initialize(nullptr);
    std::wstring error;
    ASSERT_TRUE(Korb::Mtl::registerMaterialLibraryFile(Korb::Mtl::defaultMaterialLibrary(), error)) << error;
    nygsGetConfig()->setHardwareAcceleration(false);
    palette_ = NyTcGetManager()->AddPalette(L"Materials");
    NyTcUiGetManager()->SetActivePalette(palette_);
    // The asset lives on the stack and info only points to it, so the tool has to be complete
    // before SetUp returns. The tool is used long after this object is gone.
    IAssetInstance brick;
    brick.setName(L"Brick");
    brick.setDescription(L"Red brick");
    Torvelin::MaterialUI::MaterialInfo info;
    info.asset = &brick;
    ASSERT_EQ(createToolFromMaterial(info), 1);
    // The new tool is expected as the palette's last child. If it is missing or of another type,
    // the assertion ends SetUp and the test body is skipped, so tests can use tool_ without
    // checking it.
    tool_ = dynamic_cast<NyTcTool*>(palette_->GetChild(palette_->GetChildCount() - 1));
    ASSERT_NE(tool_, nullptr);
    xmlBefore_ = toolDataXml(*tool_);
  }
  void TearDown() override {
    // Injected failures go first, because a test may have stopped with one still armed and the
    // clean-up below would then run into it. The application pointer is reset last, after the
    // steps that may still need it and before app_ is destroyed.
    Korb::Testkit::clearComFailures();
    deleteMaterialPalettesCommand();
    tearDownMaterialSystem();
    releaseMaterialGraphicsKernel();
    nyrxDynamicLinker()->unloadModule(L"NyTp.oxm", false);
    setDovraneApp(nullptr);
  }
  UiDriver& driver() { return UiDriver::instance(); }
  // Opens the dialog on the tool; `act` runs while it is open with the dialog object.
  int run(const std::function<void(CTMToolPropertyDlg&, DialogUser&)>& act) {
    // The answer must be registered before the dialog is invoked, because the invoking call does
    // not return until the dialog closes. The lambda holds its own copy of act and runs from
    // inside that call.
    driver().answerDialog([this, act](DialogUser& user) {
      // The permanent map returns the C++ object attached to the window and makes no temporary
      // wrapper. The cast therefore reaches the dialog under test, or gives null.
      auto* dialog = dynamic_cast<CTMToolPropertyDlg*>(CWnd::FromHandlePermanent(user.dialog()));
      ASSERT_NE(dialog, nullptr);
      act(*dialog, user);
      // A test that neither confirms nor cancels is cancelled here, otherwise the modal call would
      // not return. That is why such tests get IDCANCEL as their answer.
      if (user.isOpen()) user.cancel();
    });
    return InvokeTessaraMaterialToolPropertiesDialog(tool_, nullptr);
  }
  std::wstring text(DialogUser& user, int id) {
    // The buffer is larger than the 2048 characters the description may hold. A shortened text in
    // a test is therefore the dialog's doing and not a cut made by this read.
    std::vector<wchar_t> buffer(4096);
    GetWindowTextW(user.control(id), buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
  }

  // Members are built in this order and destroyed in reverse, so the host session exists before
  // the application object and outlives it.
  Korb::Testkit::HostSession session_;
  Dovrane app_;
  NyTcPalette* palette_ = nullptr;
  NyTcTool* tool_ = nullptr;
  std::wstring xmlBefore_;
};

TEST_F(ToolPropertyDialog, OpensWithTheToolItsMaterialAndTheHostDialogsSettings) {
  // The order counts, since the rules are compared index by index. Ids 1, 2 and 9 are the Windows
  // ids of the OK, Cancel and Help buttons; each has two rules, one with flag 1 and one with flag
  // 2.
  const std::vector<NyUiResizeRule> expected{{1436, 16, 100}, {1438, 16, 100}, {1001, 32, 100},
                                             {1, 1, 100},     {1, 2, 100},     {2, 1, 100},
                                             {2, 2, 100},     {9, 1, 100},     {9, 2, 100}};
  const int answer = run([&](CTMToolPropertyDlg& dialog, DialogUser& user) {
    EXPECT_EQ(text(user, kToolNameId), L"Brick");
    EXPECT_EQ(text(user, kToolDescriptionId), L"Red brick");
    EXPECT_EQ(dialog.openingName(), L"Brick");
    EXPECT_FALSE(IsWindowVisible(user.control(kToolHiddenLabelId)));
    EXPECT_EQ(dialog.GetDialogName(), L"Materials:MatToolPropertyDialog");
    EXPECT_EQ(dialog.GetRegistryRootKey(), nydbHostApplicationServices()->getUserRegistryProductRootKey());
    EXPECT_EQ(dialog.GetContextHelpPrefix(), L"MTRL");
    EXPECT_EQ(dialog.GetHelpTag(), L"MaterialToolPropertyEditor");
    const std::vector<NyUiResizeRule>& rules = dialog.GetResizeRules();
    // Guards the loop, which indexes both lists with the same counter. A failure leaves just this
    // lambda; run() then still closes the dialog.
    ASSERT_EQ(rules.size(), expected.size());
    for (std::size_t i = 0; i < rules.size(); ++i) {
      EXPECT_EQ(rules[i].controlId, expected[i].controlId) << i;
      EXPECT_EQ(rules[i].flags, expected[i].flags) << i;
      EXPECT_EQ(rules[i].percent, expected[i].percent) << i;
    }
    Torvelin::MaterialUI::AppearanceEditor* editor = dialog.appearanceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetHost(), dialog.host());
    EXPECT_TRUE(editor->colorByObject());
    EXPECT_FALSE(editor->materialPreviewShown());
    EXPECT_FALSE(editor->materialNameShown());
    EXPECT_FALSE(editor->materialBrowserButtonShown());
    EXPECT_FALSE(editor->materialCreationEnabled());
    EXPECT_EQ(editor->materialState(), 1);
    // The editor must hold a material before its name can be read. The name shows that the tool's
    // material was imported and not some default one.
    ASSERT_NE(editor->GetMaterial(), nullptr);
    EXPECT_EQ(editor->GetMaterial()->name(), L"Brick");
    // The editor lies over the area that marks it, 60 pixels taller.
    RECT area, placed;
    // Both rectangles come in screen coordinates, so they can be compared although they belong to
    // different windows. An area 200 pixels high, for example, calls for an editor 260 high with
    // the same left, top and width.
    GetWindowRect(user.control(kToolEditorAreaId), &area);
    GetWindowRect(editor->GetWindowId(), &placed);
    EXPECT_EQ(placed.left, area.left);
    EXPECT_EQ(placed.top, area.top);
    EXPECT_EQ(placed.right - placed.left, area.right - area.left);
    EXPECT_EQ(placed.bottom - placed.top, area.bottom - area.top + 60);
  });
  EXPECT_EQ(answer, IDCANCEL);
}

TEST_F(ToolPropertyDialog, ANameAndDescriptionBeyondTheirLengthsAreCut) {
  // Each text is longer than its field allows: 300 characters against 256, and 2100 against 2048.
  // They are set on the tool directly, before the dialog opens, so the cut happens while the
  // fields are filled and not while a user types.
  tool_->SetName(std::wstring(300, L'n'));
  tool_->SetDescription(std::wstring(2100, L'd'));
  run([&](CTMToolPropertyDlg&, DialogUser& user) {
    EXPECT_EQ(text(user, kToolNameId).size(), 256u);
    EXPECT_EQ(text(user, kToolDescriptionId).size(), 2048u);
  });
}

TEST_F(ToolPropertyDialog, OkWritesTheNameDescriptionAndEditedMaterialIntoTheTool) {
  const int answer = run([&](CTMToolPropertyDlg& dialog, DialogUser& user) {
    std::wstring error;
    // The edit must succeed, or the later comparison of the XML could pass on the new name alone.
    // An assertion here leaves the lambda, and run() cancels the dialog.
    ASSERT_TRUE(dialog.appearanceEditor()->SetProperty(L"Color", L"20,90,200", error)) << error;
    user.setText(kToolNameId, L"Blue Brick");
    user.setText(kToolDescriptionId, L"Painted");
    user.ok();
  });
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(tool_->GetName(), L"Blue Brick");
  EXPECT_EQ(tool_->GetDescription(), L"Painted");
  const std::wstring xml = toolDataXml(*tool_);
  EXPECT_NE(xml, xmlBefore_);
  // The edited asset travels in the tool's XML under the new name.
  EXPECT_NE(xml.find(L"<TessaraMaterial name=\"Blue Brick\""), std::wstring::npos) << xml;
}

// The colour is edited and the name typed before Cancel is pressed. Unchanged XML afterwards shows
// that an edit in the dialog does not reach the tool's data until OK.
TEST_F(ToolPropertyDialog, CancelLeavesTheToolAsItWas) {
  const int answer = run([&](CTMToolPropertyDlg& dialog, DialogUser& user) {
    std::wstring error;
    dialog.appearanceEditor()->SetProperty(L"Color", L"20,90,200", error);
    user.setText(kToolNameId, L"Other");
    user.cancel();
  });
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_EQ(tool_->GetName(), L"Brick");
  EXPECT_EQ(toolDataXml(*tool_), xmlBefore_);
}

// What keeps the dialog open on OK: the message shown, and the tool left as it was.
struct RefusedOk {
  const char* name;
  // Id of the resource string that the message box must show. The test loads the text through the
  // same library, so it does not depend on the wording.
  UINT message;
  // Runs with the dialog already open, just before OK. The failure therefore hits the saving and
  // not the opening.
  std::function<void()> arm;
  std::wstring typedName;
};

// The test framework finds this overload by the argument's type and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const RefusedOk& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.name);
}

class RefusedOkCase : public ToolPropertyDialog, public testing::WithParamInterface<RefusedOk> {};

TEST_P(RefusedOkCase, ShowsWhyKeepsTheDialogOpenAndLeavesTheTool) {
  bool stayedOpen = false;
  std::size_t boxes = 0;
  run([&](CTMToolPropertyDlg&, DialogUser& user) {
    // Counted inside the open dialog, so a box raised while it was opening would not be mistaken
    // for the one OK shows.
    boxes = driver().messageBoxes().size();
    user.setText(kToolNameId, GetParam().typedName);
    GetParam().arm();
    user.ok();
    // The failures are lifted straight after OK so that they cannot disturb the closing of the
    // dialog or the reading of the tool's XML below. The open state is noted now, because run()
    // cancels the dialog as soon as this lambda ends.
    Korb::Testkit::clearComFailures();
    Korb::Testkit::clearFailures();
    stayedOpen = user.isOpen();
  });
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(driver().messageBoxes().size(), boxes + 1);
  EXPECT_EQ(driver().messageBoxes().back().text,
            staticResourceLibrary().loadResourceString(GetParam().message));
  EXPECT_EQ(tool_->GetName(), L"Brick");
  EXPECT_EQ(toolDataXml(*tool_), xmlBefore_);
}

// The first case arms nothing, since the empty name is itself the reason for the refusal. The
// other two type a usable name, so OK gets past the name check and stops at the step that was made
// to fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedOkCase,
    testing::Values(
        RefusedOk{"emptyName", 1897, [] {}, L""},
        RefusedOk{"lockRefused", 1901, [] { Korb::Testkit::failOperation(L"lockDocument"); }, L"New"},
        RefusedOk{"exportFails", 1902,
                  [] { Korb::Testkit::failComOperation(L"CoCreateInstance", E_FAIL, -1); }, L"New"}),
    Korb::Testkit::CaseName{});

TEST_F(ToolPropertyDialog, AMaterialThatCannotBeImportedGivesNoEditorAndOkChangesOnlyTheNames) {
  // The import makes the material, then fails to read the tool's XML into it.
  Korb::Testkit::failComOperation(L"CoCreateInstance", E_FAIL, -1);
  const int answer = run([&](CTMToolPropertyDlg& dialog, DialogUser& user) {
    Korb::Testkit::clearComFailures();
    EXPECT_TRUE(dialog.materialId().isNull());
    // Without an imported material there is no editor at all. Code that works with the dialog has
    // to allow for a null editor.
    EXPECT_EQ(dialog.appearanceEditor(), nullptr);
    EXPECT_EQ(text(user, kToolNameId), L"Brick") << "the fields still show the tool";
    user.setText(kToolDescriptionId, L"Renamed only");
    user.ok();
  });
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(tool_->GetName(), L"Brick");
  EXPECT_EQ(tool_->GetDescription(), L"Renamed only");
  EXPECT_EQ(toolDataXml(*tool_), xmlBefore_) << "the reset grey material never replaces the tool's XML";
}

TEST_F(ToolPropertyDialog, TheReactorIsOffWhileOpenAndOnAgainOnlyIfItWas) {
  // Both starting states are needed: on must go off and come back on, while off must stay off. A
  // dialog that simply enabled the reactor on closing would pass the first round and fail the
  // second.
  for (const bool wasOn : {true, false}) {
    app_.materialReactor().enable(wasOn);
    bool offWhileOpen = false;
    run([&](CTMToolPropertyDlg&, DialogUser&) { offWhileOpen = !app_.materialReactor().isEnabled(); });
    EXPECT_TRUE(offWhileOpen) << wasOn;
    EXPECT_EQ(app_.materialReactor().isEnabled(), wasOn);
  }
}

TEST_F(ToolPropertyDialog, LosingTheActivationPutsTheFocusOnTheName) {
  run([&](CTMToolPropertyDlg& dialog, DialogUser& user) {
    // The focus starts on another field, so finding it on the name afterwards is a real move.
    // SendMessage returns after the message is handled, so the focus can be checked at once.
    SetFocus(user.control(kToolDescriptionId));
    dialog.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(GetFocus(), user.control(kToolNameId));
  });
}

TEST_F(ToolPropertyDialog, PaintsWithThePropertyPaletteTheme) {
  CRyUiTheme* theme = CRyUiThemeManager::GetTheme(L"PropertyPalette");
  ASSERT_NE(theme, nullptr);
  const COLORREF background = theme->GetColor(8);
  // The theme is released before the dialog opens. Only the colour value is carried over, so
  // nothing below depends on the theme object.
  theme->Release();
  run([&](CTMToolPropertyDlg&, DialogUser& user) {
    const HBITMAP__* surface = Korb::paintWindow(user.dialog());
    ASSERT_NE(surface, nullptr);
    // One line down and four bytes along is the second pixel of that line, at four bytes a pixel.
    // The bytes run blue, green, red, hence the reversed indexes when the colour is put together.
    const std::uint8_t* pixel = surface->line(1) + 4;
    EXPECT_EQ(RGB(pixel[2], pixel[1], pixel[0]), background);
    const HBITMAP__* area = Korb::paintWindow(user.control(kToolEditorAreaId));
    ASSERT_NE(area, nullptr);
    const std::uint8_t* areaPixel = area->line(2) + 8;
    EXPECT_EQ(RGB(areaPixel[2], areaPixel[1], areaPixel[0]), background) << "statics take the theme's brush";
  });
}

// The swatch on opening and on a forced renewal, by what the tool's pictures already are.
struct SwatchCase {
  const char* name;
  bool marker;      // the tool holds a picture of its own already
  // Cases with 2 here stand for a picture the user chose, which is neither replaced nor made up
  // for when it is missing.
  unsigned option;  // the image list's option value
  bool force;
  // The expected return of updateToolSwatchImage: 1 when the dialog ends up with a picture to
  // show, 0 when it has none.
  int answer;
  bool markerKept;  // the marker picture is still the one shown
  int imageCount;
};

void PrintTo(const SwatchCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.name);
}

class Swatch : public ToolPropertyDialog, public testing::WithParamInterface<SwatchCase> {};

TEST_P(Swatch, IsKeptMadeOrLeftByTheToolsPictures) {
  NyTcImageList* images = tool_->GetImageList();
  // Starts from a known list, so the final count comes from the case's own markers and from what
  // the dialog renders.
  images->RemoveAllImages();
  if (GetParam().marker) {
    images->AddImage(solidImage(32, kMarker));
    images->AddImage(solidImage(64, kMarker));
  }
  images->SetOption(GetParam().option);
  // Neither valid answer is -1, so a run whose lambda was not reached cannot pass for a result.
  int answer = -1;
  bool shown = false;
  run([&](CTMToolPropertyDlg& dialog, DialogUser&) {
    answer = updateToolSwatchImage(&dialog, GetParam().force);
    shown = dialog.swatchPicture().GetBitmap() != nullptr;
  });
  EXPECT_EQ(answer, GetParam().answer);
  EXPECT_EQ(shown, GetParam().answer == 1);
  EXPECT_EQ(images->GetImageCount(), GetParam().imageCount);
  EXPECT_EQ(isMarker(images->GetImageOfSize(64)), GetParam().markerKept);
}

// With a marker and option 0 the picture stays until force is set, and then two new images replace
// the two old ones. With an empty list two are made even without force. Option 2 wins over force:
// a marker is kept, and an empty list stays empty and answers 0.
INSTANTIATE_TEST_SUITE_P(Cases, Swatch,
                         testing::Values(SwatchCase{"keptWhenPresent", true, 0, false, 1, true, 2},
                                         SwatchCase{"madeOnForce", true, 0, true, 1, false, 2},
                                         SwatchCase{"madeWhenEmpty", false, 0, false, 1, false, 2},
                                         SwatchCase{"neverWithTheUsersBit", true, 2, true, 1, true, 2},
                                         SwatchCase{"zeroWhenEmptyAndTheUsers", false, 2, true, 0, false, 0}),
                         Korb::Testkit::CaseName{});

TEST_F(ToolPropertyDialog, ACommittedEditRendersTheSwatchAgain) {
  NyTcImageList* images = tool_->GetImageList();
  images->RemoveAllImages();
  images->AddImage(solidImage(32, kMarker));
  images->AddImage(solidImage(64, kMarker));
  bool keptAtOpening = false;
  // The lambda neither confirms nor closes, so the dialog is cancelled after the edit. The marker
  // is gone all the same: a committed edit renders into the tool's own image list at once, and
  // Cancel does not bring the old swatch back.
  run([&](CTMToolPropertyDlg& dialog, DialogUser&) {
    keptAtOpening = isMarker(images->GetImageOfSize(64));
    std::wstring error;
    ASSERT_TRUE(dialog.appearanceEditor()->SetProperty(L"Color", L"200,30,30", error)) << error;
  });
  EXPECT_TRUE(keptAtOpening);
  EXPECT_FALSE(isMarker(images->GetImageOfSize(64)));
}

TEST_F(ToolPropertyDialog, TheNoToolAndNoPicturesAnswersAreZero) {
  // This dialog is built without a tool and is not opened, so there is no window either. Force is
  // set in both calls to show that it does not get past the missing tool or dialog.
  CTMToolPropertyDlg noTool(nullptr, nullptr);
  EXPECT_EQ(updateToolSwatchImage(&noTool, true), 0);
  EXPECT_EQ(updateToolSwatchImage(nullptr, true), 0);
}

// The swatch's menu: shown only over the swatch, with the items the tool palette allows.
struct MenuCase {
  const char* name;
  bool overSwatch;
  bool readOnly;
  bool usersPicture;
  // Command ids in the order the menu shows them. An empty list means that no menu appears at all,
  // not that an empty one does.
  std::vector<UINT> items;
};

void PrintTo(const MenuCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.name);
}

class SwatchMenu : public ToolPropertyDialog, public testing::WithParamInterface<MenuCase> {};

TEST_P(SwatchMenu, OffersWhatThePaletteAllowsWhereTheSwatchIs) {
  palette_->SetReadOnly(GetParam().readOnly);
  if (GetParam().usersPicture) tool_->GetImageList()->SetOption(NyTcImageList::kUserImages);
  const std::size_t menus = driver().menus().size();
  // Registered before the dialog opens. The menu is closed without a choice, so the test sees its
  // items and no command runs.
  driver().answerMenu(L"cancel");
  run([&](CTMToolPropertyDlg& dialog, DialogUser& user) {
    RECT swatch;
    GetWindowRect(user.control(kToolSwatchPictureId), &swatch);
    // Three pixels inside the top left corner is over the swatch; thirty pixels beyond its right
    // edge is beside it.
    const POINT at =
        GetParam().overSwatch ? POINT{swatch.left + 3, swatch.top + 3} : POINT{swatch.right + 30, swatch.top};
    // WM_CONTEXTMENU carries screen coordinates, which is what GetWindowRect gave, so no
    // conversion is needed. Each coordinate is cut to 16 bits to fit its half of the parameter.
    dialog.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dialog.m_hWnd),
                       MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
  });
  if (GetParam().items.empty()) {
    EXPECT_EQ(driver().menus().size(), menus);
    return;
  }
  ASSERT_EQ(driver().menus().size(), menus + 1);
  std::vector<UINT> ids;
  for (const auto& item : driver().menus().back().items) ids.push_back(item.id);
  EXPECT_EQ(ids, GetParam().items);
  if (ids.size() == 2) {
    EXPECT_EQ(driver().menus().back().items[1].text, staticResourceLibrary().loadResourceString(123));
  }
}

// The delete command joins the menu when the picture is the user's own. The two cases without a
// menu also have a user's picture, so it is the read-only palette or the position that suppresses
// the menu.
INSTANTIATE_TEST_SUITE_P(Cases, SwatchMenu,
                         testing::Values(MenuCase{"setOnly", true, false, false, {101}},
                                         MenuCase{"setAndDelete", true, false, true, {101, 102}},
                                         MenuCase{"readOnlyPaletteNoMenu", true, true, true, {}},
                                         MenuCase{"besideTheSwatchNoMenu", false, false, true, {}}),
                         Korb::Testkit::CaseName{});

TEST_F(ToolPropertyDialog, DeletingTheUsersPictureRendersTheMaterialsSwatches) {
  NyTcImageList* images = tool_->GetImageList();
  images->RemoveAllImages();
  images->AddImage(solidImage(32, kMarker));
  images->AddImage(solidImage(64, kMarker));
  // Marks the pictures as the user's, which the delete command needs in order to be offered. The
  // markers then show whether the old pictures were really replaced.
  images->SetOption(NyTcImageList::kUserImages);
  driver().answerMenu(L"102");
  run([&](CTMToolPropertyDlg& dialog, DialogUser& user) {
    RECT swatch;
    GetWindowRect(user.control(kToolSwatchPictureId), &swatch);
    dialog.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dialog.m_hWnd),
                       MAKELPARAM(static_cast<WORD>(swatch.left + 2), static_cast<WORD>(swatch.top + 2)));
  });
  EXPECT_EQ(images->GetOption() & NyTcImageList::kUserImages, 0u);
  EXPECT_EQ(images->GetImageCount(), 2);
  EXPECT_FALSE(isMarker(images->GetImageOfSize(64)));
}

TEST_F(ToolPropertyDialog, SpecifyingAPictureShowsItAndKeepsItFromTheMaterial) {
  // Holds the picture file for the whole test and has to outlive the dialog run that reads it.
  Korb::Testkit::TempFolder files;
  std::string error;
  ASSERT_TRUE(Korb::Img::writeRgbaPngFile(
      files / "green.png", 2, 2, {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255}, error))
      << error;
  // Both answers are prepared before the dialog opens: choosing command 101 brings up the file
  // dialog, which then receives the green picture. The picture is one solid colour, so scaling it
  // to 64 pixels leaves a first pixel that isMarker recognises.
  driver().answerMenu(L"101");
  driver().answerFileDialog(files.hostPath("green.png"));
  bool shown = false;
  run([&](CTMToolPropertyDlg& dialog, DialogUser& user) {
    RECT swatch;
    GetWindowRect(user.control(kToolSwatchPictureId), &swatch);
    dialog.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dialog.m_hWnd),
                       MAKELPARAM(static_cast<WORD>(swatch.left + 2), static_cast<WORD>(swatch.top + 2)));
    shown = dialog.swatchPicture().GetBitmap() != nullptr;
    // A later commit leaves the user's picture alone.
    std::wstring why;
    dialog.appearanceEditor()->SetProperty(L"Color", L"200,30,30", why);
  });
  NyTcImageList* images = tool_->GetImageList();
  // The bit set by choosing a file is what protects the picture. Without it, the colour edit made
  // in the dialog would have rendered over the green.
  EXPECT_NE(images->GetOption() & NyTcImageList::kUserImages, 0u);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(isMarker(images->GetImageOfSize(64)));
}

struct EscapeCase {
  const char* name;
  std::wstring opening;
  std::wstring escaped;
};

void PrintTo(const EscapeCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.name);
}

// Plain string functions are tested here, so there is no host session, tool or dialog behind these
// cases.
class OpeningName : public testing::TestWithParam<EscapeCase> {};

TEST_P(OpeningName, IsEscapedForXmlWhereverThePlaceholderStands) {
  EXPECT_EQ(escapeToolNameForXml(GetParam().opening), GetParam().escaped);
  // The placeholder stands in two attributes, so replacing just the first one would be noticed.
  // The name goes in already escaped, which keeps the result well-formed even when it contains
  // quotes or angle brackets.
  const std::wstring text =
      L"<Material name=\"CMatToolPropertyDlg_10000\"><A v=\"CMatToolPropertyDlg_10000\"/></Material>";
  EXPECT_EQ(
      replaceOpeningNamePlaceholder(text, GetParam().opening),
      L"<Material name=\"" + GetParam().escaped + L"\"><A v=\"" + GetParam().escaped + L"\"/></Material>");
}

// Every ampersand is escaped, even one that already begins an entity, so escaping a name twice
// changes it. The ampersands that the other replacements bring in must not be escaped again: a
// quote becomes &quot; and not &amp;quot;.
INSTANTIATE_TEST_SUITE_P(Cases, OpeningName,
                         testing::Values(EscapeCase{"plain", L"Brick", L"Brick"},
                                         EscapeCase{"everyCharacter", L"A&B \"q\" 'a' <x>",
                                                    L"A&amp;B &quot;q&quot; &apos;a&apos; &lt;x&gt;"},
                                         EscapeCase{"anEntityAlreadyThere", L"Tom &amp; Jerry",
                                                    L"Tom &amp;amp; Jerry"},
                                         EscapeCase{"empty", L"", L""}),
                         Korb::Testkit::CaseName{});

}  // namespace
