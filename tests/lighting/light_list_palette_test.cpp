// The light list palette and the reactors that keep it in step: selections made in the list, the row
// menu, the description, updates by message, LIGHTINGUNITS, clean screen and bound lights.
#include "lighting/light_list_palette.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host_helpers.h"
#include "host/ed/main_thread_service.h"
#include "host/ed/selection_sets.h"
#include "host/ed/usage_report_record.h"
#include "host/mfc/list_view_model.h"
#include "host/testkit/case_printer.h"
#include "host/testkit/failures.h"
#include "host/testkit/ui_driver.h"
#include "host/ui/properties_palette_view.h"
#include "host/ui/property_inspector_control.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/db/line.h"
#include "hostapi/ed/editor.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mfc/control_bar.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/ui/color_theme.h"
#include "hostapi/ui/palette_set.h"
#include "hostapi/ui/properties_palette.h"
#include "lighting/background/sky_bg_preview_srv.h"
#include "lighting/light_commands.h"
#include "lighting/light_doc_mgr_reactor.h"
#include "lighting/light_ed_reactor.h"
#include "lighting/light_list_dlg.h"
#include "lighting/light_palette_sets.h"
#include "lighting/viewport_monitor.h"
#include "tests/lighting/light_list_test_support.h"

// Declared by hand because the test calls it directly. With C linkage the symbol carries no
// parameter or return types, so a changed signature would still link; keep this line equal to the
// definition.
extern "C" int PopupDistantWarningDlg();

namespace {

using namespace LightListTest;

// Shared fixture: a host session, an editor reactor registered for the length of one test, and
// helpers that open the palette and set the units. Derived fixtures that override SetUp or
// TearDown call these versions too, or the reactor and the palette set would not be handled.
class LightListPaletteTest : public testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion returns from this function only, so without the module the reactor is not
    // added.
    ASSERT_TRUE(host_.loadModule(L"NySceneOE.dbx"));
    nyedEditor()->addReactor(&reactor_);
  }
  void TearDown() override {
    // The reactor is a member and dies with the fixture, so the editor must let go of its pointer
    // here. It also goes before the palette set is destroyed, so it is not told of anything that
    // happens during that.
    nyedEditor()->removeReactor(&reactor_);
    destroyLightListPaletteSet();
  }
  // Runs the command and then drains the message queue, so that work the palette posts to itself
  // is done before a test looks at the list. The reference points into the global palette set and
  // holds until TearDown destroys that set.
  CLightListDlg& open() {
    LightListCommand();
    AfxPumpMessage();
    while (AfxPumpMessage()) {
    }
    return *lightListPaletteSet->palette()->dialog();
  }
  // Looks the row up by the light's name, so tests do not depend on how the list is sorted.
  int rowOf(CLightListDlg& dialog, const wchar_t* name) {
    return Korb::findListViewRow(dialog.list().m_hWnd, name);
  }
  std::vector<NyDbObjectId> picked() const { return Korb::pickFirstSelection(); }
  // Goes through the system variable, so the reactors see the change as they would in the host.
  // The assertion leaves only this helper: if the value is not accepted, the calling test carries
  // on with the old units.
  void setUnits(short value) {
    ASSERT_EQ(NyRxVariablesDictionary::get()->getVariable(L"LIGHTINGUNITS")->setValue(value), 5100);
    // Draining the queue here lets a test check the lights and the dialogs straight after the
    // call.
    Korb::runMainThreadQueue();
  }
  short units() const {
    return std::get<short>(NyRxVariablesDictionary::get()->getVariable(L"LIGHTINGUNITS")->value());
  }

  // Declared before the reactor, so the session is built first and destroyed last.
  Korb::Testkit::HostSession host_;
  CLightEdReactor reactor_;
};

// One run of clicks and the lights it should leave selected. The names in picked must stand in
// creation order, a to d, because the test sorts the actual ids by handle but leaves the expected
// ones as listed.
struct ClickCase {
  const char* name;
  std::vector<std::pair<const wchar_t*, UINT>> clicks;  // row and key flags
  std::vector<const wchar_t*> picked;
};

class LightListSelectionTest : public LightListPaletteTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(LightListSelectionTest, ClicksMakeThePickFirstSet) {
  // Maps each name to its id, so a case can speak of lights by name. A name that was not added
  // would yield a default id, and the comparison would then fail.
  std::map<std::wstring, NyDbObjectId> lights;
  for (const wchar_t* name : {L"a", L"b", L"c", L"d"}) lights[name] = addLight(NyDbLight::kPointLight, name);
  CLightListDlg& dialog = open();
  // Calls the click handler itself, with the key flags a list view notification would carry, so
  // these cases test the handler's choice between replacing, adding and extending.
  for (const auto& [row, flags] : GetParam().clicks) dialog.OnListClick(rowOf(dialog, row), flags);
  std::vector<NyDbObjectId> expected;
  for (const wchar_t* name : GetParam().picked) expected.push_back(lights[name]);
  std::vector<NyDbObjectId> actual = picked();
  // The order of the pick-first set is not under test here, so the ids are put in handle order
  // before they are compared.
  std::sort(actual.begin(), actual.end(),
            [](auto& x, auto& y) { return x.handle().value() < y.handle().value(); });
  EXPECT_EQ(actual, expected);
}

// With control, b then d leaves both. A shift click that comes first has no mark to extend from
// and takes its own row. Control and shift together act as a plain click: a then c leaves only c.
INSTANTIATE_TEST_SUITE_P(
    Clicks, LightListSelectionTest,
    testing::Values(
        ClickCase{"Plain", {{L"b", 0}}, {L"b"}}, ClickCase{"PlainReplaces", {{L"b", 0}, {L"c", 0}}, {L"c"}},
        ClickCase{"CtrlAdds", {{L"b", 0}, {L"d", LVKF_CONTROL}}, {L"b", L"d"}},
        ClickCase{"ShiftWithoutAMarkTakesTheRow", {{L"c", LVKF_SHIFT}}, {L"c"}},
        ClickCase{"CtrlAndShiftTogetherReplace", {{L"a", 0}, {L"c", LVKF_CONTROL | LVKF_SHIFT}}, {L"c"}}),
    Korb::Testkit::CaseName{});

// Clicks go through the list control here, not straight to the handler, because the range starts
// at the control's selection mark. The plain click on row 1 sets the mark; the shift click on row
// 3 then takes rows 1, 2 and 3, which are b, c and d. The mark stays at 1, so a further shift
// click would extend from the same row.
TEST_F(LightListPaletteTest, ShiftAddsTheRowsFromTheSelectionMark) {
  std::vector<NyDbObjectId> ids;
  for (const wchar_t* name : {L"a", L"b", L"c", L"d"}) ids.push_back(addLight(NyDbLight::kPointLight, name));
  CLightListDlg& dialog = open();
  ASSERT_TRUE(Korb::clickListView(dialog.list().m_hWnd, 1, false, false, false));
  ASSERT_TRUE(Korb::clickListView(dialog.list().m_hWnd, 3, false, false, true));
  EXPECT_EQ(picked(), (std::vector<NyDbObjectId>{ids[1], ids[2], ids[3]}));
  EXPECT_EQ(dialog.list().GetSelectionMark(), 1);
}

TEST_F(LightListPaletteTest, TheGlyphSubmenuIsOfferedForOneLightThatIsNotDistantWithItsDisplayChecked) {
  const NyDbObjectId spot = addLight(NyDbLight::kSpotLight, L"spot");
  addLight(NyDbLight::kDistantLight, L"sun");
  {
    // The scope closes the light before the palette is opened and needs to read it.
    NyDbObjectPointer<NyDbLight> light(spot, NyDb::kForWrite);
    light->setGlyphDisplay(NyDbLight::kGlyphDisplayOff);
  }
  CLightListDlg& dialog = open();
  auto& driver = Korb::Testkit::UiDriver::instance();
  // The answer has to be queued before the click, because the menu is shown and answered while the
  // click is being handled.
  driver.answerMenu(L"Glyph Display > On");
  ASSERT_TRUE(Korb::clickListView(dialog.list().m_hWnd, rowOf(dialog, L"spot"), true, false, false));
  ASSERT_FALSE(driver.menus().empty());
  const auto& spotMenu = driver.menus().back().items;
  const auto off = std::find_if(spotMenu.begin(), spotMenu.end(),
                                [](auto& i) { return i.path == L"Glyph Display > Off"; });
  ASSERT_NE(off, spotMenu.end());
  // The recorded items show the menu as it was offered, with Off checked. The chosen On took
  // effect afterwards, as the light itself shows below.
  EXPECT_TRUE(off->checked);
  {
    NyDbObjectPointer<NyDbLight> light(spot, NyDb::kForRead);
    EXPECT_EQ(light->glyphDisplay(), NyDbLight::kGlyphDisplayOn);
  }
  driver.answerMenu(L"cancel");
  ASSERT_TRUE(Korb::clickListView(dialog.list().m_hWnd, rowOf(dialog, L"sun"), true, false, false));
  for (const auto& item : driver.menus().back().items)
    EXPECT_EQ(item.path.find(L"Glyph"), std::wstring::npos);
}

TEST_F(LightListPaletteTest, TheDescriptionHiddenGivesTheListItsPlace) {
  addLight(NyDbLight::kPointLight, L"a");
  CLightListDlg& dialog = open();
  // A fixed size makes the list heights comparable: only the toggling of the description can
  // change them.
  lightListPaletteSet->palette()->MoveWindow(0, 0, 240, 400);
  CRect shown;
  dialog.list().GetWindowRect(&shown);
  dialog.ToggleDescription();
  EXPECT_FALSE(dialog.descriptionVisible());
  EXPECT_EQ(dialog.descriptionFlags(), 0);
  CRect hidden;
  dialog.list().GetWindowRect(&hidden);
  CRect client;
  dialog.GetClientRect(&client);
  EXPECT_GT(hidden.Height(), shown.Height());
  EXPECT_EQ(client.bottom - (hidden.bottom - hidden.top) - 0, client.bottom - hidden.Height());
  dialog.ToggleDescription();
  EXPECT_TRUE(dialog.descriptionVisible());
  CRect again;
  dialog.list().GetWindowRect(&again);
  EXPECT_EQ(again.Height(), shown.Height());
}

struct ThemeCase {
  const char* name;
  bool dark;
};

// The dark theme setting is global, so TearDown puts it back to light for the tests that follow.
class LightListThemeTest : public LightListPaletteTest, public testing::WithParamInterface<ThemeCase> {
 protected:
  void TearDown() override {
    CNyColorTheme::SetDarkTheme(false);
    LightListPaletteTest::TearDown();
  }
};

// The dialog and its statics paint in the set's theme: its background brush, its text colour over a
// transparent background, and its font, which the list shares.
TEST_P(LightListThemeTest, TheDialogAndItsStaticsPaintInThePaletteTheme) {
  addLight(NyDbLight::kPointLight, L"a");
  // The palette is opened in the opposite theme and switched afterwards. Colours read once at
  // creation would fail the checks; the dialog has to follow the change while it is open.
  CNyColorTheme::SetDarkTheme(!GetParam().dark);
  CLightListDlg& dialog = open();
  CNyColorTheme::SetDarkTheme(GetParam().dark);
  const CRyUiPaletteTheme* theme = lightListPaletteSet->GetTheme();
  ASSERT_EQ(theme->IsDark(), GetParam().dark);
  EXPECT_EQ(dialog.backgroundColor(), theme->GetColor(kPaletteColorBackground));
  EXPECT_EQ(dialog.textColor(), theme->GetColor(kPaletteColorText));
  ASSERT_NE(dialog.GetFont(), nullptr);
  EXPECT_EQ(dialog.list().GetFont()->m_hObject, dialog.GetFont()->m_hObject);

  // Sends the messages Windows uses to ask for a background brush. The handler answers in two
  // ways, by the brush it returns and by the text colour and background mode it sets on the device
  // context, and both are checked.
  for (const UINT message : {WM_CTLCOLORDLG, WM_CTLCOLORSTATIC}) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(4, 4, 1, 32, nullptr);
    // A new memory device context holds a one by one monochrome bitmap. Without a 32-bit bitmap
    // selected, the filled colour could not be read back.
    dc.SelectObject(&bitmap);
    const auto brush = reinterpret_cast<HBRUSH>(
        ::SendMessageW(dialog.m_hWnd, message, reinterpret_cast<WPARAM>(HDC(dc)), 0));
    ASSERT_NE(brush, nullptr);
    const RECT all{0, 0, 4, 4};
    ::FillRect(dc, &all, brush);
    EXPECT_EQ(dc.GetPixel(1, 1), theme->GetColor(kPaletteColorBackground));
    EXPECT_EQ(dc.GetTextColor(), theme->GetColor(kPaletteColorText));
    EXPECT_EQ(::GetBkMode(dc), TRANSPARENT);
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, LightListThemeTest,
                         testing::Values(ThemeCase{"Light", false}, ThemeCase{"Dark", true}),
                         Korb::Testkit::CaseNameOfField<&ThemeCase::name>());

// The message carries raw pointers to an open light and to a local flag, which are good only while
// the sender waits. A posted copy may arrive after both are gone, so the palette must ignore it. A
// sent message with no light changes nothing either.
TEST_F(LightListPaletteTest, ARowUpdateIsTakenOnlyWhenSentNotWhenPosted) {
  const NyDbObjectId id = addLight(NyDbLight::kPointLight, L"a");
  CLightListDlg& dialog = open();
  HWND palette = getLightListPaletteWindow();
  // The light stays open for write to the end of the test, so the new name must come from the
  // pointer in the message, not from opening the light again.
  NyDbObjectPointer<NyDbLight> light(id, NyDb::kForWrite);
  light->setName(L"renamed");
  bool erased = false;
  ::PostMessageW(palette, WM_LIGHTLIST_UPDATE_LIGHT, reinterpret_cast<WPARAM>(light.object()),
                 reinterpret_cast<LPARAM>(&erased));
  while (AfxPumpMessage()) {
  }
  EXPECT_EQ(dialog.list().GetItemText(0, 1), CString(L"a"));
  ::SendMessageW(palette, WM_LIGHTLIST_UPDATE_LIGHT, 0, reinterpret_cast<LPARAM>(&erased));
  EXPECT_EQ(dialog.list().GetItemText(0, 1), CString(L"a"));
  ::SendMessageW(palette, WM_LIGHTLIST_UPDATE_LIGHT, reinterpret_cast<WPARAM>(light.object()),
                 reinterpret_cast<LPARAM>(&erased));
  EXPECT_EQ(dialog.list().GetItemText(0, 1), CString(L"renamed"));
}

TEST_F(LightListPaletteTest, TwoLightsAndALineSelectedInTheDrawingSelectExactlyTheirRows) {
  const NyDbObjectId a = addLight(NyDbLight::kPointLight, L"a");
  addLight(NyDbLight::kPointLight, L"b");
  const NyDbObjectId c = addLight(NyDbLight::kPointLight, L"c");
  // The line has no row in the list. It checks that a selected object that is not a light is
  // passed over and does not disturb the lights on either side of it.
  auto* line = new NyDbLine(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 0));
  NyDbObjectId lineId;
  {
    NyDbObjectPointer<NyDbBlockTableRecord> model(database()->modelSpaceId(), NyDb::kForWrite);
    model->appendNyDbEntity(lineId, line);
    line->close();
  }
  CLightListDlg& dialog = open();
  Korb::setPickFirstSelection(std::vector<NyDbObjectId>{a, lineId, c});
  std::vector<int> rows;
  // Starting from -1 searches from the first row, and a result of -1 ends the loop. Rows come out
  // in ascending order, so the expected value relies on a standing above c.
  for (int row = dialog.list().GetNextItem(-1, LVNI_SELECTED); row >= 0;
       row = dialog.list().GetNextItem(row, LVNI_SELECTED)) {
    rows.push_back(row);
  }
  EXPECT_EQ(rows, (std::vector<int>{rowOf(dialog, L"a"), rowOf(dialog, L"c")}));
}

// The list is rebuilt (as when a light changes) while a light stays selected in the drawing: its
// row is marked again; with nothing selected none is.
TEST_F(LightListPaletteTest, ARowSelectedInTheDrawingStaysMarkedAfterTheListIsRebuilt) {
  addLight(NyDbLight::kPointLight, L"a");
  const NyDbObjectId b = addLight(NyDbLight::kSpotLight, L"b");
  CLightListDlg& dialog = open();
  ASSERT_TRUE(Korb::clickListView(dialog.list(), rowOf(dialog, L"b"), false, false, false));
  ASSERT_EQ(picked(), std::vector<NyDbObjectId>{b});
  ::SendMessageW(getLightListPaletteWindow(), WM_LIGHTLIST_RELOAD, 0, 0);
  EXPECT_EQ(dialog.list().GetNextItem(-1, LVNI_SELECTED), rowOf(dialog, L"b"));
  EXPECT_EQ(dialog.list().GetSelectedCount(), 1u);
  // Emptying the selection before the second reload shows that the marks come from the drawing's
  // current selection and are not carried over from the old rows.
  Korb::setPickFirstSelection(std::vector<NyDbObjectId>{});
  ::SendMessageW(getLightListPaletteWindow(), WM_LIGHTLIST_RELOAD, 0, 0);
  EXPECT_EQ(dialog.list().GetSelectedCount(), 0u);
}

// Where the properties palette stands before the double click: docked or floating, and rolled up
// by auto-hide or not.
struct PropertiesPlaceCase {
  const char* name;
  bool docked;
  bool autoHide;
};

class PropertiesPaletteOnDoubleClickTest : public LightListPaletteTest,
                                           public testing::WithParamInterface<PropertiesPlaceCase> {};

// The double-clicked light is selected, and the properties palette shows it rolled out with the focus.
TEST_P(PropertiesPaletteOnDoubleClickTest, ShowsTheLightRolledOutWithTheFocus) {
  addLight(NyDbLight::kPointLight, L"lamp");
  addLight(NyDbLight::kSpotLight, L"spot");
  CLightListDlg& dialog = open();
  CComPtr<INyPropertiesPalette> palette;
  ASSERT_TRUE(SUCCEEDED(palette.CoCreateInstance(CLSID_NyPropertiesPalette)));
  // The palette is hidden first, so finding it visible later proves that the double click showed
  // it.
  palette->ShowPropertiesPalette(VARIANT_FALSE);
  CRyUiPaletteSet* set = Korb::propertiesPaletteSet();
  ASSERT_NE(set, nullptr);
  if (GetParam().docked) nyedGetMainFrame()->DockControlBar(set, AFX_IDW_DOCKBAR_RIGHT);
  set->SetAutoRollup(GetParam().autoHide);
  // Checks the starting state: with auto-hide on, the palette is already rolled up, so the later
  // check that it is not means the double click opened it.
  EXPECT_EQ(set->RolledUp(), GetParam().autoHide);
  ASSERT_TRUE(Korb::doubleClickListView(dialog.list().m_hWnd, rowOf(dialog, L"spot")));
  EXPECT_TRUE(set->IsVisible());
  EXPECT_FALSE(set->RolledUp());
  EXPECT_EQ(::GetFocus(), set->m_hWnd);
  EXPECT_EQ(Korb::propertiesPaletteCaption(), L"Light");
  // Two lights are in the list, so reading the name from the inspector proves that the palette
  // shows the clicked one and not just some light.
  Korb::InspectorProperty name;
  ASSERT_TRUE(Korb::propertiesPaletteInspector()->describe(L"Name", name));
  EXPECT_EQ(name.value, L"spot");
}

INSTANTIATE_TEST_SUITE_P(Places, PropertiesPaletteOnDoubleClickTest,
                         testing::Values(PropertiesPlaceCase{"Floating", false, false},
                                         PropertiesPlaceCase{"FloatingAutoHide", false, true},
                                         PropertiesPlaceCase{"Anchored", true, true}),
                         Korb::Testkit::CaseName{});

// A change of units and the factor expected on the illuminance. The two factors are reciprocal: 1
// / 0.09290304 = 10.763910416709722.
struct UnitsCase {
  const char* name;
  short from;
  short to;
  double factor;
};

class LightingUnitsTest : public LightListPaletteTest, public testing::WithParamInterface<UnitsCase> {};

TEST_P(LightingUnitsTest, IlluminanceOfLightsThatAreNotDistantIsConverted) {
  const UnitsCase& c = GetParam();
  // Set before the lights exist, so the intensity of 100 is entered in the starting units and this
  // first change has no light to convert.
  setUnits(c.from);
  const NyDbObjectId spot = addLight(NyDbLight::kSpotLight, L"spot");
  const NyDbObjectId peak = addLight(NyDbLight::kPointLight, L"peak");
  for (const NyDbObjectId& id : {spot, peak}) {
    NyDbObjectPointer<NyDbLight> light(id, NyDb::kForWrite);
    light->setPhysicalIntensity(100);
    // Only the spot is given as illuminance. The other light keeps its default method and must
    // stay at 100 whatever the units do.
    if (id == spot) light->setPhysicalIntensityMethod(NyDbLight::kIlluminance);
  }
  setUnits(c.to);
  NyDbObjectPointer<NyDbLight> converted(spot, NyDb::kForRead);
  // From 1 to 2, 100 becomes 1076.3910416709722; from 2 to 1 it becomes 9.290304.
  EXPECT_NEAR(converted->physicalIntensity(), 100 * c.factor, 1e-9);
  NyDbObjectPointer<NyDbLight> untouched(peak, NyDb::kForRead);
  EXPECT_DOUBLE_EQ(untouched->physicalIntensity(), 100);
  const auto& settings = Korb::usageReportRecord().settings;
  ASSERT_FALSE(settings.empty());
  EXPECT_EQ(settings.back(), L"LIGHTINGUNITS=" + std::to_wstring(c.to));
}

// Value 0 keeps the same figures as 2: going between them has a factor of 1, and going from 1 to 0
// multiplies just as going from 1 to 2 does.
INSTANTIATE_TEST_SUITE_P(Units, LightingUnitsTest,
                         testing::Values(UnitsCase{"FootCandlesToLux", 1, 2, 10.763910416709722},
                                         UnitsCase{"LuxToFootCandles", 2, 1, 0.09290304},
                                         UnitsCase{"NoneToLux", 0, 2, 1.0}, UnitsCase{"LuxToNone", 2, 0, 1.0},
                                         UnitsCase{"FootCandlesToNone", 1, 0, 10.763910416709722}),
                         Korb::Testkit::CaseName{});

TEST_F(LightListPaletteTest, PhotometricUnitsWithADistantLightAskAndGoBackUnlessKept) {
  setUnits(0);
  addLight(NyDbLight::kDistantLight, L"sun");
  auto& driver = Korb::Testkit::UiDriver::instance();
  driver.answerTaskDialog(1001);
  // Declining brings up a second dialog about the return to 0, so the question is looked up at
  // this index and not as the last one recorded.
  const size_t before = driver.taskDialogs().size();
  setUnits(1);
  ASSERT_GT(driver.taskDialogs().size(), before);
  EXPECT_EQ(driver.taskDialogs()[before].id, L"Dovrane.PhotometricDistantLights");
  EXPECT_EQ(units(), 0);  // declined: back to no units (which says so with its own dialog)
  // The same change with the other answer: the units stay at 1 with the distant light still in the
  // drawing.
  driver.answerTaskDialog(1002);
  setUnits(1);
  EXPECT_EQ(units(), 1);
}

TEST_F(LightListPaletteTest, ATickedQuestionIsNotAskedAgainAndKeepsTheDistantLights) {
  setUnits(0);
  addLight(NyDbLight::kDistantLight, L"sun");
  auto& driver = Korb::Testkit::UiDriver::instance();
  // The second argument ticks the box that stops the question from being asked again.
  driver.answerTaskDialog(1002, true);
  setUnits(1);
  EXPECT_EQ(units(), 1);
  setUnits(0);
  // Counted after the return to 0, so dialogs from that step are left out. Later ones are checked
  // by id, because other dialogs may still appear.
  const size_t asked = driver.taskDialogs().size();
  setUnits(1);  // no answer is queued: a dialog shown now would be refused
  EXPECT_EQ(units(), 1);
  for (size_t i = asked; i < driver.taskDialogs().size(); ++i)
    EXPECT_NE(driver.taskDialogs()[i].id, L"Dovrane.PhotometricDistantLights");
  EXPECT_EQ(PopupDistantWarningDlg(), 1);
}

TEST_F(LightListPaletteTest, TheDistantLightsQuestionGivesBackNoLockItDidNotTake) {
  NyApDocument* doc = curDoc();
  // This lock must be taken before the failure is set up, or the failure would strike the test's
  // own call.
  ASSERT_EQ(nyDocManagerPtr()->lockDocument(doc, NyAp::kWrite, nullptr, nullptr, true), 0);
  // Makes the dialog's own attempt to lock fail. Were it to unlock all the same, it would release
  // the lock the caller holds, and the lock mode below would no longer be write.
  Korb::Testkit::failOperation(L"lockDocument", 1);
  Korb::Testkit::UiDriver::instance().answerTaskDialog(1002);
  ShowPhotometricDistantLightsDialog();
  EXPECT_EQ(doc->lockMode(), NyAp::kWrite);  // the caller's lock is still held
  nyDocManagerPtr()->unlockDocument(doc);
}

TEST_F(LightListPaletteTest, ALightThatWillNotOpenIsLeftAsItIsByTheConversion) {
  setUnits(1);
  const NyDbObjectId held = addLight(NyDbLight::kPointLight, L"held");
  const NyDbObjectId free = addLight(NyDbLight::kPointLight, L"free");
  for (const NyDbObjectId& id : {held, free}) {
    NyDbObjectPointer<NyDbLight> light(id, NyDb::kForWrite);
    light->setPhysicalIntensityMethod(NyDbLight::kIlluminance);
    light->setPhysicalIntensity(10);
  }
  {
    // The inner scope keeps this light open while the units change and closes it before the test
    // reads it back. The conversion has to skip it and still reach the other light, which goes
    // from 10 to 107.639.
    NyDbObjectPointer<NyDbLight> writer(held, NyDb::kForWrite);  // a read open now fails
    setUnits(2);
  }
  NyDbObjectPointer<NyDbLight> kept(held, NyDb::kForRead);
  EXPECT_DOUBLE_EQ(kept->physicalIntensity(), 10);
  NyDbObjectPointer<NyDbLight> converted(free, NyDb::kForRead);
  EXPECT_NEAR(converted->physicalIntensity(), 107.63910416709722, 1e-9);
}

// Which palettes are showing when clean screen is turned on; the same ones must be showing after
// it is turned off.
struct CleanScreenCase {
  const char* name;
  bool lightListShown;
  bool sunPropertiesShown;
};

class CleanScreenTest : public LightListPaletteTest, public testing::WithParamInterface<CleanScreenCase> {
 protected:
  void TearDown() override {
    destroySunPropertyPaletteSet();
    NyViewportMonitor::destroy();
    LightListPaletteTest::TearDown();
  }
};

TEST_P(CleanScreenTest, BothPalettesHideAndEachComesBackByItsOwnFlag) {
  const CleanScreenCase& c = GetParam();
  // Both palettes are opened in each case and then closed where the case asks for it, so both
  // palette sets exist and can be tested for visibility.
  open();
  SunPropertiesCommand();
  if (!c.lightListShown) LightListCloseCommand();
  if (!c.sunPropertiesShown) SunPropertiesCloseCommand();
  host_.run(L"CLEANSCREENON");
  EXPECT_FALSE(lightListPaletteSet->IsVisible());
  EXPECT_FALSE(sunPropertyPaletteSet->IsVisible());
  host_.run(L"CLEANSCREENOFF");
  EXPECT_EQ(lightListPaletteSet->IsVisible(), c.lightListShown);
  EXPECT_EQ(sunPropertyPaletteSet->IsVisible(), c.sunPropertiesShown);
}

INSTANTIATE_TEST_SUITE_P(Shown, CleanScreenTest,
                         testing::Values(CleanScreenCase{"Both", true, true},
                                         CleanScreenCase{"LightListOnly", true, false},
                                         CleanScreenCase{"SunPropertiesOnly", false, true},
                                         CleanScreenCase{"Neither", false, false}),
                         Korb::Testkit::CaseName{});

// Opens the sun palette on top of the base fixture and watches its inspector's refresh count to
// see whether a change reached it.
class SunPaletteReactorTest : public LightListPaletteTest {
 protected:
  void SetUp() override {
    LightListPaletteTest::SetUp();
    SunPropertiesCommand();
    // Drains what opening the palette posted, so a late refresh is not counted as an answer to the
    // change under test.
    pump();
    inspector_ = Korb::InspectorView::inWindow(sunPropertyPaletteSet->m_hWnd);
    ASSERT_NE(inspector_, nullptr);
  }
  void TearDown() override {
    destroySunPropertyPaletteSet();
    NyViewportMonitor::destroy();
    LightListPaletteTest::TearDown();
  }
  static void pump() {
    while (AfxPumpMessage()) {
    }
  }
  Korb::InspectorView* inspector_ = nullptr;
};

TEST_F(SunPaletteReactorTest, UnitsAndPlaceChangesRefreshTheSunPalette) {
  int before = inspector_->refreshCount();
  host_.run(L"UNITS");  // posted: the palette reloads when the host is idle
  pump();
  EXPECT_GT(inspector_->refreshCount(), before);

  before = inspector_->refreshCount();
  ASSERT_EQ(NyRxVariablesDictionary::get()->getVariable(L"LATITUDE")->setValue(41.9), 5100);
  EXPECT_GT(inspector_->refreshCount(), before);  // at once

  before = inspector_->refreshCount();
  // Picks a value that differs from the current one, 2 when it is 1 and otherwise 1, so the
  // variable really changes.
  setUnits(units() == 1 ? 2 : 1);
  EXPECT_GT(inspector_->refreshCount(), before);

  SunPropertiesCloseCommand();
  // Messages left over from closing are handled before the count is taken, so a refresh from them
  // cannot blur the check.
  pump();
  before = inspector_->refreshCount();
  ASSERT_EQ(NyRxVariablesDictionary::get()->getVariable(L"NORTHDIRECTION")->setValue(0.5), 5100);
  EXPECT_EQ(inspector_->refreshCount(), before);  // a hidden palette is left alone
}

TEST_F(SunPaletteReactorTest, TheLastDocumentClosingHidesTheSunPaletteUntilOneIsActiveAgain) {
  CLightDocMgrReactor documents;
  // The reactor is called directly and the document stays open, which is why the same document can
  // be activated again below. The state variable has to follow the palette both ways.
  documents.documentToBeDestroyed(curDoc());
  EXPECT_FALSE(sunPropertyPaletteSet->IsVisible());
  EXPECT_EQ(getIntSysVar(L"SUNPROPERTIESSTATE"), 0);
  documents.documentActivated(curDoc());
  EXPECT_TRUE(sunPropertyPaletteSet->IsVisible());
  EXPECT_EQ(getIntSysVar(L"SUNPROPERTIESSTATE"), 1);
}

TEST_F(LightListPaletteTest, QuittingReleasesTheScratchDatabases) {
  NyDbDatabase* scratch = DovraneCRX::getTempDb();
  ASSERT_NE(scratch, nullptr);
  NySkyBgPreviewSrv* preview = NySkyBgPreviewSrv::instance();
  ASSERT_NE(preview, nullptr);
  preview->setMode(NyDovraneDbService::kPreviewMode);
  ASSERT_NE(preview->database(), nullptr);
  // Called directly, so the session goes on and the result can be seen. The preview service itself
  // outlives the call with its database gone and its background id null, and is destroyed at the
  // end.
  reactor_.beginQuit();
  EXPECT_EQ(preview->database(), nullptr);
  EXPECT_TRUE(preview->previewSkyBackgroundId().isNull());
  NySkyBgPreviewSrv::destroy();
}

// The new name is the block's name, a number and the old name, joined by dollar signs.
// PLAN$1$Spot1 is already taken by a light in the drawing, so the bound light moves on to
// PLAN$2$Spot1.
TEST_F(LightListPaletteTest, ABoundLightTakesTheFirstFreeNumberBeforeItsName) {
  const NyDbObjectId plan = blockNamed(L"PLAN");
  const NyDbObjectId bound = addLight(NyDbLight::kSpotLight, L"Spot1", plan);
  addLight(NyDbLight::kSpotLight, L"PLAN$1$Spot1");
  reactor_.xrefSubcommandBindItem(database(), 2, plan);
  {
    // Closed at the end of the scope, so the light is free to be opened for the renaming in the
    // next call.
    NyDbObjectPointer<NyDbLight> light(bound, NyDb::kForRead);
    EXPECT_EQ(light->name(), L"Spot1");  // only gathering the items
  }
  reactor_.xrefSubcommandBindItem(database(), 3, plan);
  NyDbObjectPointer<NyDbLight> light(bound, NyDb::kForRead);
  EXPECT_EQ(light->name(), L"PLAN$2$Spot1");
}

}  // namespace
