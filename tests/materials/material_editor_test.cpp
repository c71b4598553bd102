// The material editor palette: its tabs and editors, the render types of its preview, the material
// it shows and the observer that writes a new name or description back, its set, its host's slots,
// the texture editor it opens beside it, and the tool property dialog's own texture editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dovrane.h"
#include "host/mfc/standard_controls.h"
#include "host/mtl/material_library_setup.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/host_session.h"
#include "host/testkit/ui_driver.h"
#include "host/win/gdi_dc_object.h"
#include "host/win/gdi_paint_record.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/gs_config.h"
#include "hostapi/mfc/control_bar.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/mtl/ui_core.h"
#include "hostapi/tc/tool_catalog.h"
#include "hostapi/ui/color_theme.h"
#include "hostapi/ui/true_color_dialog.h"
#include "hostapi/win/keyboard.h"
#include "materials/mat_non_prop_change_observer.h"
#include "materials/material_browser_palette.h"
#include "materials/material_commands.h"
#include "materials/material_editor_host.h"
#include "materials/material_editor_palette.h"
#include "materials/material_palettes_command.h"
#include "materials/material_services.h"
#include "materials/material_system.h"
#include "materials/material_tool_property_dialog.h"
#include "materials/material_utilities.h"
#include "materials/tab_ctrl_ex.h"
#include "materials/texture_editor_palette.h"

namespace {

using Korb::Testkit::UiDriver;
using torvelin::platform::assets::IAssetInstance;

// The tests share id_, the material last added: flags() and notice() look at that one, whichever
// asset is shown. A test that adds a second material moves them on to it.
class MaterialEditor : public testing::Test {
 protected:
  void SetUp() override {
    setDovraneApp(&app_);
    Torvelin::UICore::CoreUIManager::Initialize(nullptr);
    std::wstring error;
    ASSERT_TRUE(Korb::Mtl::registerMaterialLibraryFile(Korb::Mtl::defaultMaterialLibrary(), error)) << error;
    // Acceleration belongs to the host's configuration, not to the palette. It is switched off
    // before each test for a known start and again afterwards, so that a test which turns it on
    // does not affect the next.
    nygsGetConfig()->setHardwareAcceleration(false);
  }
  // The palettes go before the material system and the graphics kernel they work with, and the
  // application pointer is cleared while app_ still exists.
  void TearDown() override {
    deleteMaterialPalettesCommand();
    tearDownMaterialSystem();
    releaseMaterialGraphicsKernel();
    setDovraneApp(nullptr);
    nygsGetConfig()->setHardwareAcceleration(false);
  }
  // Null means that the command was not made or has no editor palette. The tests assert on it
  // first, as the accessors below dereference the command without a check.
  CMaterialEditorPalette* open() {
    cmdMatEditorOpen();
    return materialPalettesCommand != nullptr ? materialPalettesCommand->editorPalette() : nullptr;
  }
  CMaterialEditorPalette* palette() const { return materialPalettesCommand->editorPalette(); }
  CMaterialEditorPaletteSet* set() const { return materialPalettesCommand->editorPaletteSet(); }
  NyDbDatabase* drawing() const { return session_.document()->database(); }
  // Makes the material, remembers its id and returns the asset read from the material itself, not
  // the local one it was made from. The editor can then be compared by pointer with what the
  // drawing holds. The local asset ends with this function.
  IAssetInstance* addMaterial(const wchar_t* name) {
    IAssetInstance asset;
    asset.setName(name);
    asset.setDescription(L"first");
    newDrawingMaterial(drawing(), name, L"first", &asset);
    NyDbObjectId id;
    EXPECT_TRUE(getMaterialIdByName(drawing(), id, name));
    id_ = id;
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
    return material->getTorvMaterialData();
  }
  std::wstring materialName() const {
    NyDbObjectPointer<NyDbMaterial> material(id_, NyDb::kForRead);
    return material ? std::wstring(material->name()) : L"";
  }
  std::wstring materialDescription() const {
    NyDbObjectPointer<NyDbMaterial> material(id_, NyDb::kForRead);
    return material ? std::wstring(material->description()) : L"";
  }
  void show(IAssetInstance* asset) { palette()->SetMaterial({asset, nullptr}, true); }
  int flags() const {
    NyDbObjectPointer<NyDbMaterial> material(id_, NyDb::kForRead);
    return material->getTorvMaterialFlags();
  }
  // One change notice of the asset; whether it was written back (6) or not (2).
  int notice(IAssetInstance* asset) {
    {
      // The flags are put back to 2 first, so a 6 afterwards can only come from this notice. The
      // inner block closes the material before the notice is sent, because the observer has to
      // open it to write.
      NyDbObjectPointer<NyDbMaterial> material(id_, NyDb::kForWrite);
      material->setTorvMaterialFlags(2);
    }
    // Setting the category to its present value changes nothing but still sends the notice. What
    // is written back is therefore a difference left over from earlier.
    asset->setCategory(asset->category());
    return flags();
  }

  Dovrane app_;
  Korb::Testkit::HostSession session_;
  NyDbObjectId id_;
};

// Only the window, the message and the key are filled in; the other fields stay zero.
MSG keyMessage(HWND window, WPARAM key) {
  MSG message{};
  message.hwnd = window;
  message.message = WM_KEYDOWN;
  message.wParam = key;
  return message;
}

// The control copies at most 64 characters, its zero included, into the array. As the array starts
// zeroed, a failed query gives an empty text.
std::wstring tabText(CTabCtrl& tabs, int index) {
  wchar_t text[64] = {};
  TCITEMW item;
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 64;
  tabs.GetItem(index, &item);
  return text;
}

TEST_F(MaterialEditor, ItsWindowHoldsTwoTabsAndTheEditorsWithTheSoftwarePreview) {
  ASSERT_NE(open(), nullptr);
  CTabCtrlEx* tabs = palette()->tabControl();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(GetDlgCtrlID(tabs->m_hWnd), int(kEditorTabControlId));
  EXPECT_EQ(tabs->GetItemCount(), 2);
  EXPECT_EQ(tabText(*tabs, 0), L"Appearance");
  EXPECT_EQ(tabText(*tabs, 1), L"Information");
  auto* appearance = palette()->appearanceEditor();
  ASSERT_NE(appearance, nullptr);
  ASSERT_NE(palette()->informationEditor(), nullptr);
  EXPECT_TRUE(appearance->IsVisible());
  EXPECT_FALSE(palette()->informationEditor()->IsVisible());
  EXPECT_EQ(appearance->GetHost(), palette()->host());
  EXPECT_EQ(appearance->photometricScale(), 1500.0);
  EXPECT_TRUE(appearance->colorByObject());
  // The three values are type, quality and second type. Without acceleration the software pair 4
  // and 4 is in use, here with quality 1.
  int type = 0, quality = 0, second = 0;
  appearance->GetRenderType(type, quality, second);
  EXPECT_EQ(std::vector<int>({type, quality, second}), std::vector<int>({4, 1, 4}));
  CRect tab;
  tabs->GetItemRect(0, &tab);
  CRect editor;
  GetWindowRect(appearance->GetWindowId(), &editor);
  CRect client;
  // Despite its name, client takes the palette's window rectangle. Like the editor's, it is in
  // screen coordinates, so the difference of the tops is the editor's offset within the palette:
  // the height of one tab.
  palette()->GetWindowRect(&client);
  EXPECT_EQ(editor.top - client.top, tab.Height());  // laid out under the tabs
}

TEST_F(MaterialEditor, AccelerationSwitchedOnMakesTheEditorsAgainWithTheMaterialShown) {
  ASSERT_NE(open(), nullptr);
  IAssetInstance* brick = addMaterial(L"Brick");
  show(brick);
  // The switch comes after the material is shown, so the new editor has to take the material over
  // from the old one.
  nygsGetConfig()->setHardwareAcceleration(true);
  // Asked for again, because the pointer from before the switch would refer to an editor that has
  // been replaced.
  auto* after = palette()->appearanceEditor();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->GetMaterial(), brick);
  EXPECT_EQ(after->materialState(), 0);
  int type = 0, quality = 0, second = 0;
  after->GetRenderType(type, quality, second);
  EXPECT_EQ(std::vector<int>({type, second}), std::vector<int>({1, 5}));
  std::wstring error;
  EXPECT_TRUE(after->SetProperty(L"Opacity", L"0.5", error)) << error;
  // The change arrives in the drawing's own asset, so the new editor works on that and not on a
  // copy.
  EXPECT_EQ(brick->appearance().opacity, 0.5);
}

// The lists hold type, quality and second type, in that order: as set before the update and as
// expected after it.
struct RenderTypeCase {
  const char* name;
  bool acceleration;
  bool keep;
  std::vector<int> stored;
  std::vector<int> result;
};

class RenderTypes : public MaterialEditor, public testing::WithParamInterface<RenderTypeCase> {};

TEST_P(RenderTypes, OnlyAHardwareTypeUnderAccelerationIsKept) {
  ASSERT_NE(open(), nullptr);
  const RenderTypeCase& c = GetParam();
  // Acceleration is set before the editor is fetched and given its types. Switching it makes the
  // editors again, which would leave an old pointer behind and lose the stored values.
  nygsGetConfig()->setHardwareAcceleration(c.acceleration);
  auto* editor = palette()->appearanceEditor();
  editor->SetRenderType(c.stored[0], c.stored[1], c.stored[2]);
  palette()->UpdatePreviewRenderType(c.keep);
  int type = 0, quality = 0, second = 0;
  editor->GetRenderType(type, quality, second);
  EXPECT_EQ(std::vector<int>({type, quality, second}), c.result);
}

// Type 5 with second type 1 is kept under acceleration when asked. Without keeping, {4, 2, 4}
// becomes the hardware default {1, 2, 5}. With acceleration off the wish to keep does not count
// and {1, 3, 5} becomes {4, 3, 4}. The quality in the middle comes through in all three cases.
INSTANTIATE_TEST_SUITE_P(Cases, RenderTypes,
                         testing::Values(RenderTypeCase{"OnKept", true, true, {5, 2, 1}, {5, 2, 1}},
                                         RenderTypeCase{"OnNotKept", true, false, {4, 2, 4}, {1, 2, 5}},
                                         RenderTypeCase{
                                             "OffForcesSoftware", false, true, {1, 3, 5}, {4, 3, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaterialEditor, TheTabsSwitchTheEditorsAndTheKeysGoToTheShownOne) {
  ASSERT_NE(open(), nullptr);
  ASSERT_TRUE(Korb::clickTab(palette()->tabControl()->m_hWnd, kInformationTab));
  EXPECT_FALSE(palette()->appearanceEditor()->IsVisible());
  EXPECT_TRUE(palette()->informationEditor()->IsVisible());
  // A tab click also moves the keyboard focus, so that typing goes to the editor that has just
  // appeared.
  EXPECT_EQ(GetFocus(), palette()->informationEditor()->GetWindowId());
  ASSERT_TRUE(Korb::clickTab(palette()->tabControl()->m_hWnd, kAppearanceTab));
  EXPECT_EQ(GetFocus(), palette()->appearanceEditor()->GetWindowId());
  MSG enter = keyMessage(palette()->m_hWnd, VK_RETURN);
  // Return is consumed by the palette, while a letter is reported as not handled and goes on its
  // normal way.
  EXPECT_TRUE(palette()->PreTranslateMessage(&enter));
  MSG letter = keyMessage(palette()->m_hWnd, 'A');
  EXPECT_FALSE(palette()->PreTranslateMessage(&letter));
}

TEST_F(MaterialEditor, AConvertedMaterialIsShownAsSuchAndTheGlobalOneKeepsItsName) {
  ASSERT_NE(open(), nullptr);
  nyedSetVarValue(L"3DCONVERSIONMODE", short{0});
  IAssetInstance* brick = addMaterial(L"Brick");
  show(brick);
  EXPECT_EQ(palette()->appearanceEditor()->materialState(), 0);
  EXPECT_TRUE(palette()->appearanceEditor()->isNameEditable());
  {
    NyDbObjectPointer<NyDbMaterial> material(id_, NyDb::kForWrite);
    // Bit 1 marks a converted material. It is added to the flags so that the others survive, and
    // the block closes the material before it is shown again.
    material->setTorvMaterialFlags(material->getTorvMaterialFlags() | 1);
  }
  // Shown a second time because the state is worked out when the material is set; changing the
  // flags alone would not reach the editor.
  show(brick);
  EXPECT_EQ(palette()->appearanceEditor()->materialState(), 1);
  EXPECT_EQ(palette()->observer()->asset(), brick);
  {
    NyDbObjectPointer<NyDbMaterial> global(drawing()->globalMaterial(), NyDb::kForWrite);
    global->setTorvMaterialData(new IAssetInstance, true);
  }
  show(getGlobalMaterialAsset(drawing()));
  EXPECT_FALSE(palette()->appearanceEditor()->isNameEditable());
  // The name cannot be typed on the information tab either, so the rule does not depend on which
  // editor is in front.
  EXPECT_FALSE(palette()->informationEditor()->TypeName(L"Not Global"));
}

TEST_F(MaterialEditor, ANewNameIsWrittenOnceAndADescriptionOnTheNextNotice) {
  ASSERT_NE(open(), nullptr);
  IAssetInstance* brick = addMaterial(L"Brick");
  show(brick);
  ASSERT_NE(palette()->observer(), nullptr);
  // Typing changes the asset, and the observer carries the name on to the drawing's material at
  // once. The flags turn to 6 by that write.
  ASSERT_TRUE(palette()->informationEditor()->TypeName(L"Red Brick"));
  EXPECT_EQ(brick->name(), L"Red Brick");
  EXPECT_EQ(flags(), 6);  // written back
  // Name and description change before one notice: the name is written, the description on the next.
  nlohmann::ordered_json both = brick->toJson();
  // Name and description are changed in the asset's JSON form and loaded in one step, which leaves
  // two differences to the material.
  both["names"]["eng"] = "Old Brick";
  both["description"] = "second";
  std::wstring error;
  ASSERT_TRUE(brick->fromJson(both, error));
  // The first notice writes the name, the second the description, and the third finds nothing left
  // and leaves the flags at 2. Braces evaluate the calls from left to right, which the order of
  // the results depends on.
  const std::vector<int> written = {notice(brick), notice(brick), notice(brick)};
  EXPECT_EQ(written, (std::vector<int>{6, 6, 2}));
}

TEST_F(MaterialEditor, HidingTheSetOrTheAssetDyingDropsTheObserver) {
  ASSERT_NE(open(), nullptr);
  show(addMaterial(L"Brick"));
  ASSERT_NE(palette()->observer(), nullptr);
  // Closing hides the set, and with no editor in sight the asset is no longer watched.
  cmdMatEditorClose();
  EXPECT_EQ(palette()->observer(), nullptr);
  auto* loose = new IAssetInstance;
  palette()->ObserveMaterial(loose);
  ASSERT_NE(palette()->observer(), nullptr);
  ensureMaterialUiInitialized();
  // The observer must not outlive what it watches. Deleting the asset has to reset the palette's
  // pointer, or later calls would use freed memory.
  delete loose;  // of no drawing: its observer goes with it all the same
  EXPECT_EQ(palette()->observer(), nullptr);
}

TEST_F(MaterialEditor, TheSetKeepsItsSizesAndF1OpensItsHelp) {
  ASSERT_NE(open(), nullptr);
  CSize minimum, maximum;
  ASSERT_TRUE(set()->GetMinimumSize(minimum));
  ASSERT_TRUE(set()->GetMaximumSize(maximum));
  EXPECT_EQ(minimum, CSize(325, 530));
  EXPECT_EQ(maximum, CSize(400, 1000));
  // The help calls are recorded outside the fixture, so earlier ones are cleared before the count
  // of one is checked.
  Korb::Testkit::clearHelp();
  MSG f1 = keyMessage(set()->m_hWnd, VK_F1);
  EXPECT_TRUE(set()->PreTranslateMessage(&f1));
  ASSERT_EQ(Korb::Testkit::helpCalls().size(), 1u);
  EXPECT_EQ(Korb::Testkit::helpCalls()[0].topic, L"MaterialEditor");
}

TEST_F(MaterialEditor, TheTabsArePaintedInTheThemeWithTheSelectedOneBold) {
  ASSERT_NE(open(), nullptr);
  HWND tabs = palette()->tabControl()->m_hWnd;
  // Recording is switched on before the painting and off after the record is copied, so the list
  // covers this one painting.
  Korb::recordWindowPainting(tabs, true);
  Korb::paintWindow(tabs);
  const auto record = Korb::windowPaintRecord(tabs);
  Korb::recordWindowPainting(tabs, false);
  using Kind = Korb::PaintRecordEntry::Kind;
  std::vector<std::wstring> texts;
  int boldTexts = 0;
  bool strip = false, edge = false, selected = false;
  for (const auto& entry : record) {
    if (entry.kind == Kind::text) {
      // Collected in the order drawn, so the comparison below also shows that each label is
      // painted once and from left to right.
      texts.push_back(entry.text);
      if (entry.fontWeight == 700) ++boldTexts;
      EXPECT_EQ(entry.color, CNyColorTheme::GetColor(60));
      // Without this flag an ampersand in a label would be drawn as an underline below the next
      // letter.
      EXPECT_NE(entry.format & DT_NOPREFIX, 0u);
    }
    // Each mark stays set once a fill of its colour has been seen. The fills may come in any order
    // and number, but all three colours have to occur.
    strip |= entry.kind == Kind::fill && entry.color == CNyColorTheme::GetColor(287);
    edge |= entry.kind == Kind::fill && entry.color == CNyColorTheme::GetColor(285);
    selected |= entry.kind == Kind::fill && entry.color == CNyColorTheme::GetColor(286);
  }
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"Appearance", L"Information"}));
  EXPECT_EQ(boldTexts, 1);
  EXPECT_TRUE(strip && edge && selected);
}

// The text typed into the colour dialog and the colour expected back. When picked is false, rgb
// holds the starting values, as a cancelled dialog must not touch them.
struct ColorCase {
  const char* name;
  const wchar_t* typed;  // null: cancelled
  bool picked;
  std::vector<int> rgb;
};

class ColorPicking : public MaterialEditor, public testing::WithParamInterface<ColorCase> {};

// Kept at namespace level because the host takes the preview as a plain function, which cannot
// capture a local variable.
std::vector<int> previewed;
void recordPreview(unsigned char red, unsigned char green, unsigned char blue) {
  previewed = {red, green, blue};
}

TEST_P(ColorPicking, TheChosenColourComesBackAsRedGreenAndBlue) {
  ASSERT_NE(open(), nullptr);
  const ColorCase& c = GetParam();
  // Clears what an earlier case left behind, so an old preview cannot pass for a new one.
  previewed.clear();
  // The answer is set up before the dialog opens, because PickColor does not return until the
  // dialog is closed.
  UiDriver::instance().answerDialog([&c](Korb::Testkit::DialogUser& user) {
    if (c.typed == nullptr) {
      user.cancel();
      return;
    }
    user.setText(kNyTrueColorFieldId, c.typed);
    user.ok();
  });
  unsigned char red = 9, green = 9, blue = 9;
  EXPECT_EQ(palette()->host()->PickColor(red, green, blue, &recordPreview), c.picked);
  EXPECT_EQ(std::vector<int>({red, green, blue}), c.rgb);
  if (c.picked) {
    // The preview has to have received the same colour as the caller. After a cancel nothing is
    // claimed about it.
    EXPECT_EQ(previewed, c.rgb);
  }
}

// A single number is a colour index, and index 1 is pure red, {255, 0, 0}. Three numbers are taken
// as red, green and blue directly.
INSTANTIATE_TEST_SUITE_P(Cases, ColorPicking,
                         testing::Values(ColorCase{"Index", L"1", true, {255, 0, 0}},
                                         ColorCase{"TrueColor", L"10,20,30", true, {10, 20, 30}},
                                         ColorCase{"Cancelled", nullptr, false, {9, 9, 9}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaterialEditor, TheBrowserIsShownFromTheEditorUnlessTheFrameIsMinimised) {
  ASSERT_NE(open(), nullptr);
  // With the frame minimised the request is dropped entirely: not even the palette set is made.
  ShowWindow(nyedGetMainFrame()->m_hWnd, SW_MINIMIZE);
  palette()->host()->ShowMaterialBrowser(true);
  EXPECT_EQ(materialPalettesCommand->browserPaletteSet(), nullptr);
  ShowWindow(nyedGetMainFrame()->m_hWnd, SW_RESTORE);
  // Cleared first, so that the value checked below comes from this showing of the browser.
  app_.materialReactor().setRefreshPending(false);
  palette()->host()->ShowMaterialBrowser(true);
  ASSERT_NE(materialPalettesCommand->browserPaletteSet(), nullptr);
  EXPECT_TRUE(palette()->host()->IsMaterialBrowserVisible());
  // A refresh is left pending only when the browser comes up floating; a docked one needs none.
  // Comparing with FALSE turns the window's BOOL into a bool that can be compared.
  EXPECT_EQ(app_.materialReactor().refreshPending(),
            materialPalettesCommand->browserPaletteSet()->IsFloating() != FALSE);
}

TEST_F(MaterialEditor, RequestKindsOfTheConvertedMark) {
  ASSERT_NE(open(), nullptr);
  IAssetInstance* brick = addMaterial(L"Brick");
  {
    NyDbObjectPointer<NyDbMaterial> material(id_, NyDb::kForWrite);
    material->setTorvMaterialFlags(material->getTorvMaterialFlags() | 1);
  }
  CMaterialEditorHost& host = *palette()->host();
  // Kind 2 is accepted without doing anything to the flag, kind 3 is refused, and kind 1 is the
  // one that clears it. A missing asset is refused even with kind 1.
  EXPECT_TRUE(host.ClearConvertedFlag(brick, 2));
  EXPECT_FALSE(host.ClearConvertedFlag(brick, 3));
  EXPECT_FALSE(host.ClearConvertedFlag(nullptr, 1));
  {
    // Read in a block of its own, so the material is closed again before the host has to write to
    // it.
    NyDbObjectPointer<NyDbMaterial> material(id_, NyDb::kForRead);
    EXPECT_EQ(material->getTorvMaterialFlags() & 1, 1);  // kinds 2 and 3 leave it
  }
  EXPECT_TRUE(host.ClearConvertedFlag(brick, 1));
  NyDbObjectPointer<NyDbMaterial> material(id_, NyDb::kForRead);
  EXPECT_EQ(material->getTorvMaterialFlags() & 1, 0);
}

TEST_F(MaterialEditor, HelpTopicsOfTheEditorAndTheTextureEditor) {
  ASSERT_NE(open(), nullptr);
  Korb::Testkit::clearHelp();
  palette()->host()->ShowHelp();
  palette()->host()->ShowTextureEditorHelp();
  CMaterialAppearanceEditorHost toolHost(nullptr);
  // This host has no owner. Four calls in all leave three topics, so one of them opens no help.
  toolHost.ShowHelp();
  toolHost.ShowTextureEditorHelp();
  std::vector<std::wstring> topics;
  for (const auto& call : Korb::Testkit::helpCalls()) topics.push_back(call.topic);
  EXPECT_EQ(topics, (std::vector<std::wstring>{L"Modify Materials", L"TextureEditor", L"TextureEditor"}));
}

TEST(TextureEditorPlace, BesideTheOwnerOrLeftOfItAtTheDesktopsEdge) {
  Korb::Testkit::HostSession session;
  struct Case {
    RECT owner;
    LONG left;
  };
  // The place starts 10 pixels right of the owner and needs 335 pixels there in all. 1585 + 335 =
  // 1920 just fits, giving 1595; 1586 + 335 = 1921 does not, so it moves to the left, at 1286 -
  // 335 = 951. The second case does the same: 1500 - 335 = 1165.
  for (const Case& c : {Case{{100, 50, 425, 650}, 435}, Case{{1500, 50, 1825, 650}, 1165},
                        Case{{1285, 0, 1585, 600}, 1595}, Case{{1286, 0, 1586, 600}, 951}}) {
    const RECT place = textureEditorPlace(c.owner, 1920, nullptr);
    EXPECT_EQ(place.left, c.left) << c.owner.left;
    EXPECT_EQ(place.top, c.owner.top);
    EXPECT_EQ(place.right - place.left, 300);
    // The owners are all 600 high, and the place has the same height and top.
    EXPECT_EQ(place.bottom - place.top, 600);
  }
}

TEST_F(MaterialEditor, TheTextureEditorOpensOnAMapBesideTheEditorNamedAfterIt) {
  ASSERT_NE(open(), nullptr);
  palette()->ShowTextureEditor(false, false);
  EXPECT_EQ(palette()->textureEditorPaletteSet(), nullptr);  // hiding one never made makes none
  IAssetInstance* brick = addMaterial(L"Brick");
  show(brick);
  // The texture editor is opened by way of the appearance editor, which has its host ask the
  // palette for it. The map's name ends up in the title.
  ASSERT_TRUE(palette()->appearanceEditor()->EditTexture(L"Image"));
  CMaterialTextureEditorPaletteSet* textures = palette()->textureEditorPaletteSet();
  ASSERT_NE(textures, nullptr);
  EXPECT_TRUE(textures->IsWindowVisible());
  EXPECT_EQ(textures->GetName(), L"Texture Editor - Image");
  auto* widget = palette()->textureEditorPalette()->textureEditor();
  EXPECT_FALSE(widget->doneShown());
  EXPECT_FALSE(widget->helpShown());
  EXPECT_FALSE(widget->previewResizable());
  std::wstring error;
  EXPECT_TRUE(widget->SetMapFile(L"korb_brick.png", error)) << error;
  // The file name and the scale go straight into the material's asset; no closing step is needed,
  // in keeping with the hidden Done button.
  EXPECT_EQ(brick->appearance().diffuseTexture.fileName, L"korb_brick.png");
  // A negative width is refused with a message, and the valid pair after it is still taken, so a
  // refusal does not block the widget.
  EXPECT_FALSE(widget->SetScale(-1, 2, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(widget->SetScale(32, 16, error));
  EXPECT_EQ(brick->appearance().diffuseTexture.realWidth, 32);
  // The preview can be resized only after this notice from the framework; before it the widget
  // reports false.
  textures->OnFrameworkNotice(1, 2);
  EXPECT_TRUE(widget->previewResizable());
}

TEST_F(MaterialEditor, AWrongValueIsRefusedAndTheOldOneKept) {
  ASSERT_NE(open(), nullptr);
  IAssetInstance* brick = addMaterial(L"Brick");
  show(brick);
  auto* editor = palette()->appearanceEditor();
  // The error text is passed by reference and needs an object to refer to. The one made here lives
  // until the end of the statement, which is long enough as nobody reads it.
  ASSERT_TRUE(editor->SetProperty(L"Color", L"200,40,40", *std::make_unique<std::wstring>()));
  // A copy, not a reference: it has to keep the old values while the attempts below work on the
  // same asset.
  const torvelin::platform::assets::Appearance before = brick->appearance();
  // A colour needs three numbers, each at most 255, so "red" and "1,2,300" fail. Opacity stops
  // short of 1.5, reflectance may not be negative, and text is no number. The last pair has a
  // proper number but names a property the editor does not take.
  for (const auto& [property, value] :
       std::vector<std::pair<std::wstring, std::wstring>>{{L"Color", L"red"},
                                                          {L"Color", L"1,2,300"},
                                                          {L"Opacity", L"1.5"},
                                                          {L"Opacity", L"half"},
                                                          {L"Reflectance", L"-0.1"},
                                                          {L"Bump Amount", L"x"},
                                                          {L"Shininess", L"1"}}) {
    std::wstring error;
    EXPECT_FALSE(editor->SetProperty(property, value, error)) << property << L"=" << value;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_TRUE(brick->appearance() == before);
  EXPECT_EQ(editor->GetProperty(L"Color"), L"200,40,40");
}

TEST_F(MaterialEditor, FittingAFloatingSetsFrameToAWidth) {
  ASSERT_NE(open(), nullptr);
  EXPECT_FALSE(fitPaletteFrameToWidth(nullptr, 300));
  CRect before;
  set()->GetWindowRect(&before);
  // Whether the set starts out floating depends on the host, so the fitting is checked only when
  // it does.
  if (set()->IsFloating()) {
    EXPECT_TRUE(fitPaletteFrameToWidth(set(), 350));
    CRect after;
    set()->GetWindowRect(&after);
    CRect client;
    set()->GetClientRect(&client);
    // The width asked for is that of the client area, so the frame around it comes out wider.
    // Height and top left corner stay, and the set grows or shrinks at its right edge.
    EXPECT_EQ(client.Width(), 350);
    EXPECT_EQ(after.Height(), before.Height());
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
  }
  // Docking moves the set, so its rectangle is read again before the refusal is checked. A docked
  // set gets its width from the dock, and nothing of it may change.
  nyedGetMainFrame()->DockControlBar(set(), AFX_IDW_DOCKBAR_RIGHT);
  set()->GetWindowRect(&before);
  EXPECT_FALSE(fitPaletteFrameToWidth(set(), 390));
  CRect after;
  set()->GetWindowRect(&after);
  EXPECT_EQ(after, before);
}

TEST_F(MaterialEditor, TheToolDialogsTextureEditorClosesTheEditorsFirst) {
  ASSERT_NE(open(), nullptr);
  show(addMaterial(L"Brick"));
  // Opens the editor's own texture set first, so there is something for the dialog's request to
  // close.
  palette()->ShowTextureEditor(true, true);
  ASSERT_NE(palette()->textureEditorPaletteSet(), nullptr);
  // Declared outside the block because the dialog holds a pointer to the tool and has to be
  // destroyed before it.
  NyTcTool tool;
  {
    CTMToolPropertyDlg dialog(&tool, nullptr);
    showTextureEditorForToolDialog(&dialog, false);
    EXPECT_EQ(palette()->textureEditorPaletteSet(), nullptr);
    ASSERT_NE(dialog.textureEditorPaletteSet(), nullptr);
    // No docking sides: the dialog's texture editor stays a floating window and goes with the
    // dialog at the end of the block.
    EXPECT_EQ(dialog.textureEditorPaletteSet()->GetDockingSides(), 0u);
  }
}

}  // namespace
