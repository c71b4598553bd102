// The background dialog's sun & sky kind and its page, run as a user runs them: the page edits the
// preview sun (the service in preview mode meanwhile) and keeps its inspector's state between runs;
// the sky status lists of both modes; what a preview sun change enables and re-renders; entering and
// leaving sun & sky; where the page's sun starts; what OK hands back and gives the owner; and the sun
// properties' sky button running the dialog in its sun-and-sky-only mode.
#include <gtest/gtest.h>

#include <memory>

#include "core/resource_handle_switch.h"
#include "host/testkit/case_printer.h"
#include "host/testkit/host_session.h"
#include "host/testkit/render_engine_switch.h"
#include "host/testkit/scripted_renderer.h"
#include "host/testkit/ui_driver.h"
#include "host/ui/property_inspector_control.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/view_table.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/scene/background.h"
#include "hostapi/scene/sun.h"
#include "hostapi/ui/dialog_data.h"
#include "lighting/background/background_dlg.h"
#include "lighting/background/scene_db_functions.h"
#include "lighting/background/sky_bg_preview_srv.h"
#include "lighting/background/sun_sky_property_panel.h"
#include "lighting/lighting_resources.h"
#include "lighting/sky_properties_button.h"
#include "lighting/viewport_monitor.h"

// Both entry points are declared here by hand. C linkage carries no parameter types, so a changed
// signature in the module would still link against these lines; keep them in step with the
// definitions.
extern "C" int customViewportBackground(int, NyDbBackground*, NyDbBackground**, NyDbObject*);
extern "C" int showBackgroundDlg2(int, NyDbBackground*, NyDbBackground**, NyDbViewTableRecord*);

namespace {

using Korb::Testkit::DialogUser;
using Korb::Testkit::UiDriver;

constexpr int kKindList = 5001;
constexpr int kApply = 5;
constexpr const wchar_t* kPageName = L"RenSunSkyPropertyDlg";
// The key under which the page stores its inspector state is also the name of the XML root node in
// the stored text, as the first test checks.
constexpr const wchar_t* kStateKey = L"RenSunSkyPropertyPIState";

void setShort(const wchar_t* name, short value) {
  NyRxVariablesDictionary::get()->getVariable(name)->restoreValue(value);
}

// PERSPECTIVE is the current viewport's projection: set as a user sets it.
void setPerspective(short on) {
  // A fatal assertion leaves only this helper, not the test that called it: after a refused change
  // the test goes on with the old projection and fails further down as well.
  ASSERT_EQ(nyedSetVarValue(L"PERSPECTIVE", NyVariableValue(on)), 5100);
}

// Valid only inside a dialog handler, while the window exists. FromHandle gives back the dialog's
// own C++ object because MFC keeps a map from window handles to their objects.
CBackgroundDlg& backgroundDialogOf(DialogUser& user) {
  return *dynamic_cast<CBackgroundDlg*>(CWnd::FromHandle(user.dialog()));
}

NySunSkyPropertyPanel& pageOf(DialogUser& user) {
  return backgroundDialogOf(user).sunSkyPage();
}

NySkyBgPreviewSrv& service() {
  return *NySkyBgPreviewSrv::instance();
}

// Asks the service anew on each call, so the id is right even after the service was destroyed and
// made again. The id stays as constructed when the service supplies none.
NyDbObjectId previewSun() {
  NyDbObjectId id;
  service().previewSunId(id);
  return id;
}

// Gives -1 when the sun cannot be opened or its sky cannot be read. No test sets a negative haze,
// so a failed read cannot pass for an expected value.
double hazeOf(const NyDbObjectId& sunId) {
  NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForRead);
  NySkyParameters sky;
  if (!sun || sun->skyParameters(sky) != 0) return -1;
  return sky.haze;
}

// Reads the whole set of sky parameters, changes the haze and writes the set back, so the sun's
// other sky values are kept. The sun must not be open elsewhere, since it is opened for write; it
// is closed again on return.
void setHaze(const NyDbObjectId& sunId, double haze) {
  NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForWrite);
  ASSERT_TRUE(sun);
  NySkyParameters sky;
  sun->skyParameters(sky);
  sky.haze = haze;
  ASSERT_EQ(sun->setSkyParameters(sky), 0);
}

// A viewport table record of the drawing (the active one), and a sun it owns with that haze.
NyDbObjectId drawingSun(double haze) {
  // Opens the active record for write, so call this before a test opens the same record itself.
  NyDbDatabase* database = curDoc()->database();
  NyDbObjectPointer<NyDbViewportTableRecord> record(database->currentViewportTableRecordId(),
                                                    NyDb::kForWrite);
  auto* sun = new NyDbSun();
  NyDbObjectId id;
  EXPECT_EQ(record->setSun(id, sun), Korb::eOk);
  // The new sun belongs to the record now and is closed, not deleted. Closing it, and then the
  // record, lets setHaze open the sun again by its id.
  sun->close();
  record.close();
  setHaze(id, haze);
  return id;
}

struct DialogRun {
  int answer = -1;
  std::unique_ptr<NyDbBackground> result;
};

// Runs one modal dialog from start to end. With an owner it goes through customViewportBackground,
// without one through showBackgroundDlg2 with no view record; both return only once the handler
// has closed the dialog.
DialogRun runFor(int kind, NyDbBackground* input, NyDbObject* owner, Korb::Testkit::DialogHandler handler) {
  // The handler has to be queued before the call below, because that call blocks until the dialog
  // is closed.
  UiDriver::instance().answerDialog(std::move(handler));
  DialogRun run;
  NyDbBackground* result = nullptr;
  run.answer = owner != nullptr ? customViewportBackground(kind, input, &result, owner)
                                : showBackgroundDlg2(kind, input, &result, nullptr);
  // The caller owns the background that is handed back. When none is, the pointer stays null and
  // so does the result.
  run.result.reset(result);
  return run;
}

// Members are destroyed in reverse order: the engine switch goes first, then the renderer it uses,
// then the session. TearDown runs before all of them, so the two singletons are destroyed while
// the session still lives.
class SunSkyPage : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs without the
    // module.
    ASSERT_TRUE(session.loadModule(L"NySceneOE.dbx"));
    setShort(L"LIGHTINGUNITS", 2);
    setPerspective(1);
  }
  void TearDown() override {
    // Both objects are shared by the whole process; destroying them keeps one test's preview sun
    // and monitor state out of the next.
    NySkyBgPreviewSrv::destroy();
    NyViewportMonitor::destroy();
  }

  Korb::Testkit::HostSession session;
  // Renders finish at once on the main thread, and can be counted.
  std::shared_ptr<Korb::Testkit::ScriptedRenderer> renderer = [] {
    auto made = std::make_shared<Korb::Testkit::ScriptedRenderer>();
    made->status(2);
    return made;
  }();
  Korb::Testkit::RenderEngineSwitch renders{renderer};
};

// The inspector's option flags as the page's control holds them.
LONG optionFlagsOf(NySunSkyPropertyPanel& page) {
  LONG flags = -1;
  page.inspector().inspector()->get_OptionFlags(&flags);
  return flags;
}

// The first run changes the flags and cancels, which shows that the state is stored on Cancel too.
// The later runs start from a prepared stored text and only read what the inspector shows.
TEST_F(SunSkyPage, TheInspectorStateOutlivesTheRunAndAnUnreadableOneGivesTheDefaults) {
  LONG defaults = -1;
  runFor(CBackgroundDlg::kSunSky, nullptr, nullptr, [&](DialogUser& user) {
    defaults = optionFlagsOf(pageOf(user));
    // Flipping the lowest bit gives a value that differs from the defaults whatever they are: 6
    // becomes 7, and 7 becomes 6.
    pageOf(user).inspector().inspector()->put_OptionFlags(defaults ^ 0x1);
    user.cancel();
  });
  std::wstring kept;
  ASSERT_TRUE(nyuiGetDialogData(kPageName, kStateKey, kept));
  // rfind with position 0 looks at the start of the text only, so this is a "starts with" check.
  EXPECT_EQ(kept.rfind(L"<?xml version=\"1.0\"", 0), 0u) << kept;
  EXPECT_NE(kept.find(L"<RenSunSkyPropertyPIState OptionFlags="), std::wstring::npos) << kept;

  const struct {
    const char* name;
    const wchar_t* stored;  // null: what the first run kept
    bool restored;
  } cases[] = {
      {"the state kept by the last run", nullptr, true},
      {"text that does not parse", L"<RenSunSkyPropertyPIState OptionFlags=\"1\"", false},
      {"a document without the state node", L"<Other OptionFlags=\"1\"/>", false},
  };
  // The stored text is set before each run, because a closing run stores its own state over it.
  // Both unreadable texts hold a flags attribute, so they show that a partly usable text is not
  // used in part.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(nyuiSetDialogData(kPageName, kStateKey, c.stored != nullptr ? c.stored : kept.c_str()));
    LONG shown = -1;
    runFor(CBackgroundDlg::kSunSky, nullptr, nullptr, [&](DialogUser& user) {
      shown = optionFlagsOf(pageOf(user));
      user.cancel();
    });
    EXPECT_EQ(shown, c.restored ? (defaults ^ 0x1) : defaults);
  }
}

struct SkyStatusCase {
  const char* name;
  bool sunAndSkyOnly;
  short perspective;
  unsigned count;
  bool readOnly;
  // An index of unsigned(-1) means that the list has no entry for that type.
  unsigned skyIndex, litSkyIndex, noSkyIndex;  // shown for a sky, a lit sky, another type
  unsigned typeOfIndex0, typeOfIndex1;         // chosen by the first two indices
  bool litOfIndex1;
};

// Found by googletest through the argument's namespace, so it must stay beside SkyStatusCase.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const SkyStatusCase& c, std::ostream* out) {
  *out << c.name;
}

// Adds a sun to the drawing that no viewport refers to. An erased sun still has a non-null id but
// no longer opens in the normal way, so its haze is not set and the argument is ignored.
NyDbObjectId looseDrawingSun(double haze, bool erased = false) {
  auto* sun = new NyDbSun();
  NyDbObjectId id;
  EXPECT_EQ(curDoc()->database()->addNyDbObject(id, sun), Korb::eOk);
  if (erased) sun->erase();
  sun->close();
  if (!erased) setHaze(id, haze);
  return id;
}

class SunSkyPageStatus : public SunSkyPage, public ::testing::WithParamInterface<SkyStatusCase> {};

TEST_P(SunSkyPageStatus, TheSkyStatusListFollowsTheModeAndThePerspective) {
  const SkyStatusCase& c = GetParam();
  setPerspective(c.perspective);
  NySunSkyPropertyPanel page;
  page.setSunAndSkyOnlyMode(c.sunAndSkyOnly ? 1 : 0);
  NySunSkyPropertyPanel::CInspectorImp& container = page.container();
  EXPECT_EQ(container.skyStatusCount(), c.count);
  EXPECT_EQ(container.isSkyStatusReadOnly(), c.readOnly);
  // Type 11 is the sky. With three entries the order is off, sky, lit sky, so an unlit sky is at 1
  // and a lit one at 2; without the off entry both move down to 0 and 1.
  EXPECT_EQ(container.skyStatusIndexFromType(11, false), c.skyIndex);
  EXPECT_EQ(container.skyStatusIndexFromType(11, true), c.litSkyIndex);
  EXPECT_EQ(container.skyStatusIndexFromType(5, true), c.noSkyIndex);
  // 99 is no type the container gives, so an output that was not written shows up in the
  // comparison.
  unsigned type = 99;
  bool lit = true;
  container.typeFromSkyStatusIndex(0, type, lit);
  EXPECT_EQ(type, c.typeOfIndex0);
  // The mapping from index to type follows the mode, not the number of entries: for the sun and
  // sky only outside perspective the list has one entry, yet index 1 still gives type 11, unlit.
  container.typeFromSkyStatusIndex(1, type, lit);
  EXPECT_EQ(type, c.typeOfIndex1);
  EXPECT_EQ(lit, c.litOfIndex1);
  // An index past the list leaves both as they were.
  type = 99;
  lit = true;
  container.typeFromSkyStatusIndex(3, type, lit);
  EXPECT_EQ(type, 99u);
  EXPECT_TRUE(lit);
  EXPECT_FALSE(container.offersSkyCommandButton());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SunSkyPageStatus,
    ::testing::Values(
        // The background dialog's page offers the two sky choices only.
        SkyStatusCase{"page", false, 1, 2, false, 0, 1, unsigned(-1), 11, 11, true},
        SkyStatusCase{"page outside perspective", false, 0, 2, false, 0, 1, unsigned(-1), 11, 11, true},
        // For the sun and sky only: off too, and off alone (read-only) outside a perspective view.
        SkyStatusCase{"sun and sky only", true, 1, 3, false, 1, 2, 0, 0, 11, false},
        SkyStatusCase{"sun and sky only outside perspective", true, 0, 1, true, 0, 0, 0, 0, 11, false}),
    Korb::Testkit::CaseNameOfField<&SkyStatusCase::name>());

TEST_F(SunSkyPage, ThePreviewRecordTakesTheSkyForType11AndNoBackgroundForAnyOther) {
  NySunSkyPropertyPanel page;
  NySunSkyPropertyPanel::CInspectorImp& container = page.container();
  const NyDbObjectId sky = service().previewSkyBackgroundId();
  ASSERT_FALSE(sky.isNull());
  unsigned type = 99;
  // Type 5 comes first, so that the later 11 has to put the sky onto a record without a
  // background. Any type but 11 clears the background, which is why 5 reads back as 0.
  container.setBackgroundType(5);
  EXPECT_EQ(container.lastBackgroundStatus(), 0);
  ASSERT_TRUE(container.backgroundType(type));
  EXPECT_EQ(type, 0u);
  container.setBackgroundType(11);
  ASSERT_TRUE(container.backgroundType(type));
  EXPECT_EQ(type, 11u);
  // Opened only after the container has made its changes, so that this read does not stand in the
  // way of its writes. The record must refer to the service's own sky object, not to a copy.
  NyDbObjectPointer<NyDbViewportTableRecord> record(
      service().privateDatabase()->currentViewportTableRecordId(), NyDb::kForRead);
  EXPECT_EQ(record->background(), sky);
}

TEST_F(SunSkyPage, SunAndSkyOnlyTakesTheDrawingsKindOfBackgroundTheDialogsPageAlwaysASky) {
  const struct {
    const char* name;
    bool sunAndSkyOnly;
    bool drawingHasSky;
    unsigned previewType;
  } cases[] = {
      {"only, the drawing without a sky", true, false, 0},
      {"only, the drawing with a sky", true, true, 11},
      {"page, the drawing without a sky", false, false, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This sets the drawing's background, while the type read below is that of the preview. The
    // sync carries the kind across only in sun-and-sky-only mode; otherwise the preview gets 11
    // whatever the drawing has.
    SetViewportBackgroundType(c.drawingHasSky ? 11 : 0);
    NySunSkyPropertyPanel page;
    page.setSunAndSkyOnlyMode(c.sunAndSkyOnly ? 1 : 0);
    page.container().syncBackgroundType();
    unsigned type = 99;
    ASSERT_TRUE(page.container().backgroundType(type));
    EXPECT_EQ(type, c.previewType);
  }
}

TEST_F(SunSkyPage, ThePreviewModeAndTheSunsWatcherLastAsLongAsThePage) {
  for (const bool confirm : {true, false}) {
    SCOPED_TRACE(confirm ? "OK" : "Cancel");
    unsigned modeMeanwhile = 99;
    std::size_t watchers = 0;
    runFor(CBackgroundDlg::kSunSky, nullptr, nullptr, [&](DialogUser& user) {
      modeMeanwhile = service().mode();
      NyDbObjectPointer<NyDbSun> sun(previewSun(), NyDb::kForRead);
      // Counts the page itself among the sun's reactors. Exactly one is expected, so registering
      // twice would fail as well as not at all.
      watchers = std::count(sun->reactors().begin(), sun->reactors().end(), &pageOf(user));
      // Closed before the dialog ends, so that the page, on its way out, does not meet a sun that
      // this handler still holds open.
      sun.close();
      confirm ? user.ok() : user.cancel();
    });
    EXPECT_EQ(modeMeanwhile, 1u);
    EXPECT_EQ(watchers, 1u);
    EXPECT_EQ(service().mode(), 0u);
    NyDbObjectPointer<NyDbSun> sun(previewSun(), NyDb::kForRead);
    EXPECT_TRUE(sun->reactors().empty());
  }
}

TEST_F(SunSkyPage, APreviewSunChangeEnablesApplyAndRendersOnlyWhileTheDialogIsActive) {
  NyDbSkyBackground input;
  input.setSunId(drawingSun(2));
  // The dialog is built directly here, not through an entry point, so the test itself selects the
  // lighting resources. The switch comes before the dialog and has to last until DoModal returns.
  const ResourceHandleSwitch resources(lightingResources());
  CBackgroundDlg dialog;
  dialog.setInput(&input);
  dialog.setInitialKind(CBackgroundDlg::kSunSky);
  dialog.setSunAndSkyOnly(true);
  UiDriver::instance().answerDialog([&](DialogUser& user) {
    HWND apply = user.control(kApply);
    EXPECT_TRUE(IsWindowVisible(apply));
    EXPECT_FALSE(IsWindowEnabled(apply));
    EXPECT_FALSE(IsWindowEnabled(user.control(kKindList)));
    ASSERT_EQ(GetActiveWindow(), user.dialog());
    // Counted once the dialog is open, so the renders started by opening it do not matter.
    const int before = renderer->startCount();
    setHaze(previewSun(), 9);
    EXPECT_TRUE(IsWindowEnabled(apply));
    EXPECT_EQ(renderer->startCount(), before + 1);

    // Apply writes the preview onto the input's sun and waits for the next change.
    user.press(kApply);
    EXPECT_DOUBLE_EQ(hazeOf(input.sunId()), 9);
    EXPECT_FALSE(IsWindowEnabled(apply));

    // With another window active the change only enables Apply.
    SetActiveWindow(nyedGetMainWindow());
    setHaze(previewSun(), 4);
    EXPECT_TRUE(IsWindowEnabled(apply));
    // Still one more than at the start: neither Apply nor the change behind another window has
    // started a render.
    EXPECT_EQ(renderer->startCount(), before + 1);
    user.cancel();
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_DOUBLE_EQ(hazeOf(input.sunId()), 9);  // what Apply wrote stays
}

TEST_F(SunSkyPage, EnteringSunAndSkyMakesItResizableAtItsStoredRectangleLeavingStoresIt) {
  CRect initial, entered, left, back;
  CString title;
  CString enteredTag, enteredPrefix, leftTag, leftPrefix;
  bool enteredFrame = false, leftFrame = true;
  int storedTopLeft = 0;
  runFor(CBackgroundDlg::kGradient, nullptr, nullptr, [&](DialogUser& user) {
    CBackgroundDlg& dialog = backgroundDialogOf(user);
    dialog.GetWindowRect(&initial);
    // The kind constants serve directly as positions in the list, so the order of the list's
    // entries must match their values.
    user.chooseIndex(kKindList, CBackgroundDlg::kSunSky);
    enteredPrefix = dialog.GetContextHelpPrefix();
    enteredTag = dialog.GetHelpTag();
    enteredFrame = (dialog.GetStyle() & WS_THICKFRAME) != 0;
    dialog.GetWindowText(title);
    EXPECT_EQ(std::wstring(title.GetString()), lightingString(2970));
    // The negative left edge is deliberate: it tests that the sign survives when both coordinates
    // are packed into one integer.
    dialog.MoveWindow(-8, 100, initial.Width() + 120, initial.Height() + 200);
    // The rectangle is read back, not assumed, since a window may limit the size it is asked to
    // take.
    dialog.GetWindowRect(&entered);

    user.chooseIndex(kKindList, CBackgroundDlg::kGradient);
    leftPrefix = dialog.GetContextHelpPrefix();
    leftTag = dialog.GetHelpTag();
    leftFrame = (dialog.GetStyle() & WS_THICKFRAME) != 0;
    dialog.GetWindowText(title);
    dialog.GetWindowRect(&left);
    EXPECT_TRUE(dialog.GetDialogData(L"BackgroundDlgTopLeft", storedTopLeft));

    user.chooseIndex(kKindList, CBackgroundDlg::kSunSky);
    dialog.GetWindowRect(&back);
    user.cancel();
  });
  EXPECT_EQ(std::wstring(enteredPrefix.GetString()), L"REND");
  EXPECT_EQ(std::wstring(enteredTag.GetString()), L"AdjustSunSkyBackgroundDialog");
  EXPECT_TRUE(enteredFrame);
  EXPECT_EQ(std::wstring(leftPrefix.GetString()), L"VCAM");
  EXPECT_EQ(std::wstring(leftTag.GetString()), L"BackgroundDialog");
  EXPECT_FALSE(leftFrame);
  EXPECT_EQ(std::wstring(title.GetString()), lightingString(5164));
  // The low 16 bits hold the left edge and the high 16 bits the top: -8 is 0xFFF8 in 16 bits and
  // 100 is 0x0064.
  EXPECT_EQ(storedTopLeft, 0x0064FFF8);  // left -8, top 100
  EXPECT_EQ(left.TopLeft(), entered.TopLeft());
  // Leaving keeps the position but returns to the size the dialog opened with; entering again
  // brings back the position and the larger size together.
  EXPECT_EQ(left.Size(), initial.Size());
  EXPECT_EQ(back, entered);
}

TEST_F(SunSkyPage, ThePageStartsFromTheSunThatOkWritesToNeverFromAnEarlierRun) {
  const NyDbObjectId skySun = looseDrawingSun(7);
  // Has to come before the owner is opened below, because drawingSun opens the same record for
  // write.
  const NyDbObjectId ownerSun = drawingSun(5);  // the active viewport's
  const NyDbObjectId erasedSun = looseDrawingSun(0, true);
  NyDbObjectPointer<NyDbViewportTableRecord> owner(curDoc()->database()->currentViewportTableRecordId(),
                                                   NyDb::kForRead);
  const double defaultHaze = NySkyParameters().haze;
  const struct {
    const char* name;
    int kind;
    NyDbObjectId inputSun;  // null: a solid input
    bool withOwner;
    double haze;
  } cases[] = {
      {"a sky input, opened on sun & sky", CBackgroundDlg::kSunSky, skySun, false, 7},
      {"a sky input, opened on another page", CBackgroundDlg::kSolid, skySun, true, 7},
      {"a solid input: the owner's sun", -1, NyDbObjectId(), true, 5},
      {"a sky whose sun is erased: the defaults", CBackgroundDlg::kSunSky, erasedSun, false, defaultHaze},
      {"no sun anywhere: the defaults", CBackgroundDlg::kSunSky, NyDbObjectId(), false, defaultHaze},
  };
  // The input's own sun goes before the owner's: the second case has both, with hazes 7 and 5, and
  // expects 7. The owner's 5 is taken only for the solid input, and the defaults when neither
  // gives a usable sun.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setHaze(previewSun(), 13);  // what an earlier run left
    NyDbSkyBackground sky;
    NyDbSolidBackground solid;
    if (!c.inputSun.isNull()) sky.setSunId(c.inputSun);
    double shown = -1;
    // The cast gives both branches of the conditional one pointer type; the sky pointer then
    // converts to the base by itself.
    runFor(c.kind, c.inputSun.isNull() ? static_cast<NyDbBackground*>(&solid) : &sky,
           c.withOwner ? owner.object() : nullptr, [&](DialogUser& user) {
             shown = hazeOf(previewSun());
             user.cancel();
           });
    EXPECT_DOUBLE_EQ(shown, c.haze);
  }
  EXPECT_DOUBLE_EQ(hazeOf(skySun), 7);  // the drawing's suns are only read
  EXPECT_DOUBLE_EQ(hazeOf(ownerSun), 5);
}

TEST_F(SunSkyPage, OkOnSunAndSkyGivesAViewportWithoutASunANewOneWithThePreviewsValues) {
  NyDbDatabase* database = curDoc()->database();
  const NyDbObjectId recordId = database->currentViewportTableRecordId();
  NyDbObjectPointer<NyDbViewportTableRecord> record(recordId, NyDb::kForWrite);
  // The starting condition of the test: with a sun already there, the check for a new one would
  // prove nothing.
  ASSERT_TRUE(record->sunId().isNull());
  const DialogRun run = runFor(CBackgroundDlg::kSunSky, nullptr, record.object(), [](DialogUser& user) {
    setHaze(previewSun(), 6);
    user.ok();
  });
  ASSERT_EQ(run.answer, 1);
  const auto* sky = NyDbSkyBackground::cast(run.result.get());
  ASSERT_NE(sky, nullptr);
  const NyDbObjectId newSun = record->sunId();
  ASSERT_TRUE(newSun.isValid());
  // The returned sky and the viewport must share one sun, and it must live in the drawing's
  // database, not in the preview's private one.
  EXPECT_EQ(sky->sunId(), newSun);
  EXPECT_EQ(newSun.database(), database);
  EXPECT_DOUBLE_EQ(hazeOf(newSun), 6);
}

TEST_F(SunSkyPage, ASkyThatCannotBeGivenItsSunAnswersNothingAndKeepsNoResult) {
  const struct {
    const char* name;
    bool ownerOfNoDrawing;  // its new sun cannot become part of a drawing
    bool previewGoes;       // the service's database goes while the dialog is open
  } cases[] = {
      {"an owner whose new sun belongs to no drawing", true, false},
      {"no preview sun left at OK", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Never added to a database, so a sun given to it has no drawing to go into.
    NyDbViewportTableRecord loose;
    NyDbObjectPointer<NyDbViewportTableRecord> record(curDoc()->database()->currentViewportTableRecordId(),
                                                      NyDb::kForWrite);
    NyDbObject* owner = c.ownerOfNoDrawing ? static_cast<NyDbObject*>(&loose) : record.object();
    const DialogRun run = runFor(CBackgroundDlg::kSunSky, nullptr, owner, [&](DialogUser& user) {
      if (c.previewGoes) service().releasePrivateDatabase();
      user.ok();
    });
    EXPECT_EQ(run.answer, 0);
    EXPECT_EQ(run.result, nullptr);
    EXPECT_TRUE(loose.sunId().isNull());
    // A failed OK must leave no half-made sun behind, neither on the loose record nor on the
    // drawing's.
    EXPECT_TRUE(record->sunId().isNull());
    record.close();
    // The second case releases the service's database, so the service is destroyed after each case
    // and made again on the next use.
    NySkyBgPreviewSrv::destroy();
  }
}

class SkyButton : public SunSkyPage {};

TEST_F(SkyButton, RunsTheDialogForTheSunAndSkyOnlyAndOkGivesTheDrawingsSunThePreviewsValues) {
  setPerspective(0);
  NyDbObjectId active;
  ASSERT_EQ(NyViewportMonitor::getActiveSun(active, true), 0);
  setHaze(active, 3);
  // Cancel runs first on purpose: it leaves the haze at 3, so the second run also starts from 3.
  // After an OK the next start would be 8.
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "OK" : "Cancel");
    bool onlyMode = false;
    int kind = -1;
    double startHaze = -1;
    unsigned statusCount = 0;
    UiDriver::instance().answerDialog([&](DialogUser& user) {
      onlyMode = pageOf(user).sunAndSkyOnlyMode() == 1;
      kind = backgroundDialogOf(user).currentKind();
      statusCount = pageOf(user).container().skyStatusCount();
      startHaze = hazeOf(previewSun());
      setHaze(previewSun(), 8);
      confirm ? user.ok() : user.cancel();
    });
    // The button's function returns 1 after OK and Cancel alike, so the outcome has to be read
    // from the sun's haze.
    EXPECT_EQ(OnSkyPropertiesCommandButton(), 1);
    EXPECT_TRUE(onlyMode);
    EXPECT_EQ(kind, CBackgroundDlg::kSunSky);
    EXPECT_EQ(statusCount, 1u);  // off alone, outside a perspective view
    EXPECT_DOUBLE_EQ(startHaze, 3);
    EXPECT_DOUBLE_EQ(hazeOf(active), confirm ? 8 : 3);
  }
}

TEST_F(SkyButton, ThePageShowsTheDrawingsSkyStatusOfAPerspectiveView) {
  NyDbObjectId active;
  ASSERT_EQ(NyViewportMonitor::getActiveSun(active, true), 0);
  {
    // The inner block closes the sun before the button opens the dialog, which needs to read it.
    NyDbObjectPointer<NyDbSun> sun(active, NyDb::kForWrite);
    NySkyParameters sky;
    sun->skyParameters(sky);
    sky.skyStatus = 2;
    ASSERT_EQ(sun->setSkyParameters(sky), 0);
  }
  SetViewportBackgroundType(11);
  // Declared outside the handler because the inspector goes with the dialog; the description is
  // copied out and checked afterwards.
  Korb::InspectorProperty status;
  UiDriver::instance().answerDialog([&](DialogUser& user) {
    Korb::InspectorView* inspector = Korb::InspectorView::inWindow(pageOf(user).GetSafeHwnd());
    ASSERT_NE(inspector, nullptr);
    EXPECT_TRUE(inspector->describe(L"Sky Properties/Status", status));
    user.cancel();
  });
  EXPECT_EQ(OnSkyPropertiesCommandButton(), 1);
  EXPECT_EQ(status.value, lightingString(2703));
  // SetUp left the view in perspective, so the sun-and-sky-only list has its three entries and can
  // be edited, unlike the single read-only entry in the test above.
  EXPECT_EQ(status.choices.size(), 3u);
  EXPECT_FALSE(status.readOnly);
}

}  // namespace
