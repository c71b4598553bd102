// The palette framework: sets placed, docked and floated as control bars of the host's frame, their
// state XML handed to Load and Save and kept in the profile between runs (a damaged file set aside),
// the set's context menu, close requests, theme changes, the shown states the host keeps, and the
// quiescent and busy notices of input contexts.
#include "host/ui/palette_framework.h"

#include <gtest/gtest.h>

#include "host/testkit/command_line_front.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "host/ui/palette_set_state_store.h"
#include "host/win/host_folders.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/ed/input_context.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/ui/color_theme.h"
#include "hostapi/ui/palette_set.h"
#include "hostapi/ui/palette_set_states.h"

namespace {

// Creates small palette sets in the host's frame and checks how they are placed, saved, closed and
// themed. The helper make() puts a NotePalette inside a NoteSet and allows docking left and right;
// RestoreControlBar then finds a place and hands over any kept state. That state travels as an XML
// node through the set's Load and Save to the active palette, which keeps its note in an
// attribute. Counters and lists in NoteSet record what the framework calls. Further tests follow
// the states reported for named sets and the notices an input context gets.
constexpr GUID kToolId{0x12345678, 0x1234, 0x4321, {1, 2, 3, 4, 5, 6, 7, 8}};

class NotePalette : public CRyUiPalette {
 public:
  BOOL Load(IUnknown* node) override {
    CComPtr<IXMLDOMElement> element;
    node->QueryInterface(IXMLDOMElement::iid, reinterpret_cast<void**>(&element));
    CComVariant value;
    // getAttribute answers a missing attribute with S_FALSE, which is a success code, so only S_OK
    // will do. A failure here leaves note as it was.
    if (!element || element->getAttribute(CComBSTR(L"Note"), &value) != S_OK || value.vt != VT_BSTR) {
      return FALSE;
    }
    note = value.bstrVal;
    return TRUE;
  }
  BOOL Save(IUnknown* node) override {
    CComPtr<IXMLDOMElement> element;
    node->QueryInterface(IXMLDOMElement::iid, reinterpret_cast<void**>(&element));
    return element && SUCCEEDED(element->setAttribute(CComBSTR(L"Note"), CComVariant(note.c_str())));
  }
  std::wstring note;
};

class NoteSet : public CRyUiPaletteSet {
 public:
  NoteSet() : CRyUiPaletteSet(kToolId) {}
  // The set's own state comes first, then the same node goes to the active palette; without an
  // active palette the answer is FALSE. Save keeps the same order.
  BOOL Load(IUnknown* node) override {
    return CRyUiPaletteSet::Load(node) && GetActivePalette() != nullptr && GetActivePalette()->Load(node);
  }
  BOOL Save(IUnknown* node) override {
    return CRyUiPaletteSet::Save(node) && GetActivePalette() != nullptr && GetActivePalette()->Save(node);
  }
  // Together with the maximum this bounds a restored size: the 300 high rectangle of the first
  // test is raised to 530, while 320 by 700 fits as it is.
  BOOL GetMinimumSize(CSize& size) override {
    size = CSize(300, 530);
    return TRUE;
  }
  BOOL GetMaximumSize(CSize& size) override {
    size = CSize(400, 1000);
    return TRUE;
  }
  void OnClosing() override {
    ++closings;
    CRyUiPaletteSet::OnClosing();
  }
  BOOL AddContextMenuItems(CMenu* menu, int hitFlag) override {
    // Takes off whatever item is last, which relies on the framework having filled the menu before
    // this call.
    menu->RemoveMenu(menu->GetMenuItemCount() - 1, MF_BYPOSITION);
    menu->AppendMenu(MF_STRING, 2000, L"Show Description");
    return CRyUiPaletteSet::AddContextMenuItems(menu, hitFlag);
  }
  void OnThemeChanged() override {
    ++themeChanges;
    CRyUiPaletteSet::OnThemeChanged();
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The low word of wParam is the command id, here the one given to the added menu item. TRUE is
    // returned without passing the command on to the base.
    if (LOWORD(wParam) == 2000) {
      ++descriptionToggles;
      return TRUE;
    }
    return CRyUiPaletteSet::OnCommand(wParam, lParam);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // This message comes before the change, and for moves and sizes too; only a change with a show
    // or hide flag is noted, true for a show.
    if (message == WM_WINDOWPOSCHANGING) {
      const auto* change = reinterpret_cast<const WINDOWPOS*>(lParam);
      if ((change->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0) {
        shownStates.push_back((change->flags & SWP_SHOWWINDOW) != 0);
      }
    }
    return CRyUiPaletteSet::WindowProc(message, wParam, lParam);
  }
  int closings = 0;
  int themeChanges = 0;
  int descriptionToggles = 0;
  std::vector<bool> shownStates;
};

// The theme is set through a static call and would outlast a test, so it is made light on both
// sides of each. Sets live in the test body and so go before session_, whose frame they hang in.
class PaletteFramework : public testing::Test {
 protected:
  void SetUp() override { CNyColorTheme::SetDarkTheme(false); }
  void TearDown() override { CNyColorTheme::SetDarkTheme(false); }

  // A set with its palette, made as the module makes one, not yet restored.
  void make(NoteSet& set, NotePalette& palette, DWORD style = PSS_CLOSE_BUTTON | PSS_PROPERTIES_MENU) {
    ASSERT_TRUE(set.Create(L"Notes", WS_DLGFRAME, RECT{0, 0, 300, 600}, nyedGetMainFrame(), style));
    ASSERT_TRUE(palette.Create(0, L"Notes", &set, PS_THEME_PROPERTY_PALETTE));
    ASSERT_EQ(set.AddPalette(&palette), 0);
    set.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
  }
  static RECT rectOf(const CWnd& window) {
    RECT rect{};
    window.GetWindowRect(&rect);
    return rect;
  }
  static RECT frameRect() { return rectOf(*nyedGetMainFrame()); }

  Korb::Testkit::HostSession session_;
};

TEST_F(PaletteFramework, RestoringPlacesTheSetFloatingOrDockedWithinItsSizes) {
  NoteSet set;
  NotePalette palette;
  make(set, palette);
  // Lower than the minimum: raised to 530; the palette fills the set.
  const RECT wanted{700, 200, 1000, 500};
  // No state is kept yet, so the arguments decide: -1 names no dock bar and the set floats.
  set.RestoreControlBar(static_cast<UINT>(-1), &wanted);
  EXPECT_TRUE(set.IsFloating());
  RECT placed = rectOf(set);
  EXPECT_EQ(placed.left, 700);
  EXPECT_EQ(placed.bottom - placed.top, 530);
  RECT client = rectOf(palette);
  EXPECT_EQ(client.bottom - client.top, 530);
  ASSERT_EQ(nyedGetMainFrame()->GetControlBars().size(), 1u);

  set.RestoreControlBar(AFX_IDW_DOCKBAR_RIGHT, &wanted);
  EXPECT_FALSE(set.IsFloating());
  placed = rectOf(set);
  EXPECT_EQ(placed.right, frameRect().right);
  EXPECT_EQ(placed.right - placed.left, 300);
  // A side the set may not dock on leaves it floating.
  set.RestoreControlBar(AFX_IDW_DOCKBAR_TOP, &wanted);
  EXPECT_TRUE(set.IsFloating());
}

TEST_F(PaletteFramework, StateSavedWhenTheSetGoesIsHandedToLoadOnTheNextRestore) {
  {
    NoteSet set;
    NotePalette palette;
    make(set, palette);
    const RECT wanted{0, 0, 320, 700};
    set.RestoreControlBar(AFX_IDW_DOCKBAR_LEFT, &wanted);
    // The ampersand and angle brackets are markup in XML and come back whole only if they are
    // escaped on the way out.
    palette.note = L"left & <kept>";
    // Destroying the window is what saves the state, so it has to happen before the second set is
    // restored.
    ASSERT_TRUE(set.DestroyWindow());
  }
  NoteSet set;
  NotePalette palette;
  make(set, palette);
  // Asks for a floating set 300 wide, unlike the kept state, so docked left at 320 shows that the
  // kept state wins.
  const RECT wanted{500, 100, 800, 700};
  set.RestoreControlBar(static_cast<UINT>(-1), &wanted);
  EXPECT_EQ(palette.note, L"left & <kept>");
  EXPECT_FALSE(set.IsFloating());
  EXPECT_EQ(set.GetDockBarId(), AFX_IDW_DOCKBAR_LEFT);
  const RECT placed = rectOf(set);
  EXPECT_EQ(placed.right - placed.left, 320);
}

TEST_F(PaletteFramework, TheHostKeepsTheStatesOfLiveSetsBeforeAModuleGoes) {
  NoteSet set;
  NotePalette palette;
  make(set, palette);
  palette.note = L"at unload";
  // The set is still alive and its window has not been destroyed, so this call is what writes the
  // note, with Float as the place.
  Korb::savePaletteSetStates();
  const std::string saved = Korb::Testkit::readTextFile(Korb::paletteStateFile(set));
  EXPECT_NE(saved.find("Note=\"at unload\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("Dock=\"Float\""), std::string::npos) << saved;
}

TEST_F(PaletteFramework, ADamagedStateFileLeavesTheDefaultsAndIsKeptAside) {
  NoteSet set;
  NotePalette palette;
  make(set, palette);
  const auto file = Korb::paletteStateFile(set);
  std::filesystem::create_directories(file.parent_path());
  Korb::Testkit::writeTextFile(file, "<PaletteSetState>\n<Palette Note=\"x\"");
  Korb::Testkit::clearTranscript();
  const RECT wanted{600, 200, 900, 800};
  set.RestoreControlBar(static_cast<UINT>(-1), &wanted);
  EXPECT_EQ(palette.note, L"");
  EXPECT_EQ(rectOf(set).left, 600);
  EXPECT_NE(Korb::Testkit::transcript().find(file.wstring()), std::wstring::npos)
      << Korb::Testkit::transcript();
  EXPECT_NE(Korb::Testkit::transcript().find(L"(line 2)"), std::wstring::npos) << Korb::Testkit::transcript();
  auto aside = file;
  aside += ".damaged";
  EXPECT_EQ(Korb::Testkit::readTextFile(aside), "<PaletteSetState>\n<Palette Note=\"x\"") << "kept as it was";
}

TEST_F(PaletteFramework, TheContextMenuCarriesOutTheFrameworksItemsAndSendsTheSetsOwn) {
  NoteSet set;
  NotePalette palette;
  make(set, palette);
  nyedGetMainFrame()->ShowControlBar(&set, TRUE, FALSE);
  auto& driver = Korb::Testkit::UiDriver::instance();
  // The answer has to wait in the driver before OpenContextMenu runs, which carries the chosen
  // item out before it returns: the counter is checked straight after.
  driver.answerMenu(L"Show Description");
  set.OpenContextMenu(CPoint(10, 10));
  EXPECT_EQ(set.descriptionToggles, 1);
  // The set took the framework's last item (transparency) away and put its own at the end.
  const auto& items = driver.menus().back().items;
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back().id, 2000u);
  for (const auto& item : items) {
    EXPECT_NE(item.id, ID_PALETTESET_TRANSPARENCY);
  }
  driver.answerMenu(L"Anchor Right >");
  set.OpenContextMenu(CPoint(10, 10));
  EXPECT_EQ(set.GetDockBarId(), AFX_IDW_DOCKBAR_RIGHT);
  driver.answerMenu(L"Close");
  set.OpenContextMenu(CPoint(10, 10));
  EXPECT_EQ(set.closings, 1);
  EXPECT_FALSE(set.IsVisible());
  // Close hides the set but keeps its window, so it can be shown again.
  EXPECT_TRUE(IsWindow(set.GetSafeHwnd()));
}

TEST_F(PaletteFramework, ACloseMessageIsACloseRequestOnlyForASetWithACloseButton) {
  NoteSet closable;
  NotePalette first;
  make(closable, first);
  NoteSet fixed;
  NotePalette second;
  // Without PSS_CLOSE_BUTTON a WM_CLOSE must change nothing; for the other set it counts as one
  // request and hides it. Default handling would destroy the window, which must happen to neither.
  make(fixed, second, PSS_PROPERTIES_MENU);
  for (NoteSet* set : {&closable, &fixed}) {
    nyedGetMainFrame()->ShowControlBar(set, TRUE, FALSE);
    set->SendMessage(WM_CLOSE);
    EXPECT_TRUE(IsWindow(set->GetSafeHwnd()));
  }
  EXPECT_EQ(closable.closings, 1);
  EXPECT_FALSE(closable.IsVisible());
  EXPECT_EQ(fixed.closings, 0);
  EXPECT_TRUE(fixed.IsVisible());
}

TEST_F(PaletteFramework, ShowingAndHidingThroughTheFrameTellTheSetBeforehand) {
  NoteSet set;
  NotePalette palette;
  make(set, palette);
  CFrameWnd* frame = nyedGetMainFrame();
  frame->ShowControlBar(&set, TRUE, FALSE);
  // Already shown, so this second call must add no entry; the expected list has one show and one
  // hide.
  frame->ShowControlBar(&set, TRUE, FALSE);
  frame->ShowControlBar(&set, FALSE, FALSE);
  EXPECT_EQ(set.shownStates, (std::vector<bool>{true, false}));
}

TEST_F(PaletteFramework, AThemeChangeReachesEverySetWithTheNewColours) {
  NoteSet set;
  NotePalette palette;
  make(set, palette);
  const COLORREF light = set.GetTheme()->GetColor(kPaletteColorBackground);
  CNyColorTheme::SetDarkTheme(true);
  EXPECT_EQ(set.themeChanges, 1);
  EXPECT_TRUE(palette.GetTheme()->IsDark());
  EXPECT_NE(set.GetTheme()->GetColor(kPaletteColorBackground), light);
  EXPECT_NE(set.GetTheme()->GetFont(kPaletteFontText), nullptr);
  EXPECT_EQ(set.GetTheme()->GetFont(kPaletteFontCount), nullptr);
  // Setting the theme already in force is no change, so the count stays at 1.
  CNyColorTheme::SetDarkTheme(true);
  EXPECT_EQ(set.themeChanges, 1);
}

TEST_F(PaletteFramework, TheFocusGoesBackToTheDrawingOnlyWhenTheActivePaletteAllowsIt) {
  class Keeper : public CRyUiPalette {
   public:
    bool CanFrameworkTakeFocus() override { return false; }
  };
  NoteSet set;
  Keeper palette;
  ASSERT_TRUE(set.Create(L"Keeper", WS_DLGFRAME, RECT{0, 0, 300, 600}, nyedGetMainFrame(), 0));
  ASSERT_TRUE(palette.Create(0, L"Keeper", &set));
  set.AddPalette(&palette);
  EXPECT_FALSE(set.ReturnFocusToDrawing());
  // The first refusal came from the palette itself. Once it is removed the set has no palette
  // left, and the answer is still false.
  set.RemovePalette(&palette);
  EXPECT_FALSE(set.ReturnFocusToDrawing());
}

// One reporting function with the key its state is kept under; variable is null for a set tested
// without a system variable, and that part of the test is then skipped.
struct StateCase {
  const char* name;
  void (*report)(bool);
  const char* key;
  const wchar_t* variable;
};

void PrintTo(const StateCase& c, std::ostream* out) {
  *out << c.name;
}

class PaletteSetStates : public PaletteFramework, public testing::WithParamInterface<StateCase> {};

TEST_P(PaletteSetStates, AReportedStateIsKeptInTheProfileAndShownByItsVariable) {
  const StateCase& c = GetParam();
  c.report(true);
  EXPECT_TRUE(Korb::paletteSetState(c.key));
  NyVariableValue value;
  if (c.variable != nullptr) {
    ASSERT_EQ(nyedGetVarValue(c.variable, value), 5100);
    EXPECT_EQ(std::get<short>(value), 1);
    // A later run starts from what the profile kept.
    NyRxVariablesDictionary::get()->getVariable(c.variable)->restoreValue(short{0});
    Korb::restorePaletteSetStates();
    // The variable was put to 0 just before, so a 1 can only come from the restore.
    nyedGetVarValue(c.variable, value);
    EXPECT_EQ(std::get<short>(value), 1);
  }
  c.report(false);
  EXPECT_FALSE(Korb::paletteSetState(c.key));
}

INSTANTIATE_TEST_SUITE_P(
    Sets, PaletteSetStates,
    testing::Values(
        StateCase{"MaterialBrowser", &MaterialBrowserSetState, "MaterialBrowserSetState", nullptr},
        StateCase{"MaterialEditor", &MaterialEditorSetState, "MaterialEditorSetState", nullptr},
        StateCase{"SunProperties", &SunPropertiesSetState, "SunPropertiesSetState", L"SUNPROPERTIESSTATE"},
        StateCase{"LightList", &LightListSetState, "LightListSetState", L"LIGHTLISTSTATE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaletteFramework, AnInputContextHearsBusyWhenACommandStartsAndQuiescentWhenItEnds) {
  class Listener : public NyEdInputContextReactor {
   public:
    void onEditorQuiescent() override { heard += L"quiescent;"; }
    void onEditorBusy() override { heard += L"busy;"; }
    std::wstring heard;
  } listener;
  ASSERT_EQ(session_.document()->addInputContextReactor(&listener), 0);
  session_.run(L"MODULES");
  // The listener is a local of this test and the document lives on in session_, so it has to be
  // taken off before the test ends.
  session_.document()->removeInputContextReactor(&listener);
  EXPECT_EQ(listener.heard, L"busy;quiescent;");
}

}  // namespace
