// The active-sun monitor: its clients, the active sun found or made, the notifications held back
// while an undo runs, and the monitor going away while clients are registered.
#include "lighting/viewport_monitor.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/testkit/command_line_front.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_clock_control.h"
#include "host/testkit/host_session.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/command_stack.h"
#include "hostapi/ed/current_space.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/editor.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/scene/sun.h"
#include "hostapi/scene/sun_services.h"
#include "hostapi/win/text.h"
#include "lighting/sun_host.h"
#include "lighting/vm_sun_reactor.h"

// Checks how the viewport monitor finds or makes the active sun and passes changes of sun and
// viewport on to its clients. The three functions declared here are the module's entry points;
// clients and suns go through them, while the monitor's own state is read through its static
// functions. Changes made during an undo are queued and told when it ends. Tests that rely on the
// monitor's reaction to a variable or a new document create it first, and each test destroys it at
// the end.
KORB_EXPORT int addReactor(NyViewportMonitorReactor* client);
KORB_EXPORT int removeReactor(NyViewportMonitorReactor* client);
KORB_EXPORT int getActiveSun(NyDbObjectId& sunId, bool create);

namespace {

// Stores ids because they stay usable after the callback returns. Repeats are kept, so the size of
// a list is the number of notices.
class CountingClient : public NyViewportMonitorReactor {
 public:
  void sunChanged(const NyDbSun* sun) override { suns.push_back(sun->objectId()); }
  void viewportChanged(const NyDbObject* viewport) override { viewports.push_back(viewport->objectId()); }
  void monitorDestroyed() override { ++destroyedCalls; }
  std::vector<NyDbObjectId> suns;
  std::vector<NyDbObjectId> viewports;
  int destroyedCalls = 0;
};

class ViewportMonitor : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session.loadModule(L"NySceneOE.dbx")); }
  void TearDown() override { NyViewportMonitor::destroy(); }

  NyDbDatabase* drawing() const { return session.document()->database(); }

  // Calls the chosen event on the editor's reactors directly, so a test can stage the start, end
  // or cancel of a command without running it and can place its own changes in between.
  void tellEditor(void (NyEditorReactor::*event)(const wchar_t*), const wchar_t* command) {
    for (NyEditorReactor* reactor : nyedEditor()->reactors()) (reactor->*event)(command);
  }

  void setIntensity(const NyDbObjectId& sunId, double intensity) {
    // The pointer closes the sun on return, so each call is one finished change of its own.
    NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForWrite);
    ASSERT_EQ(sun->setIntensity(intensity), Korb::eOk);
  }

  Korb::Testkit::HostSession session;
};

}  // namespace

TEST_F(ViewportMonitor, ClientsRegisterOnceAndNullIsRefused) {
  CountingClient client;
  EXPECT_EQ(addReactor(&client), 0);
  // 33 answers both a second registration and the removal of a client that is not registered; 3
  // stands for a null client.
  EXPECT_EQ(addReactor(&client), 33);
  EXPECT_EQ(addReactor(nullptr), 3);
  EXPECT_EQ(removeReactor(nullptr), 3);
  EXPECT_EQ(removeReactor(&client), 0);
  EXPECT_EQ(removeReactor(&client), 33);
}

TEST_F(ViewportMonitor, TheActiveSunIsMissingUntilAskedToMakeOneThatIsOff) {
  NyDbObjectId sunId;
  // Without permission to create, a missing sun is answered with 600 and the id stays null.
  EXPECT_EQ(getActiveSun(sunId, false), 600);
  EXPECT_TRUE(sunId.isNull());
  ASSERT_EQ(getActiveSun(sunId, true), 0);
  {
    NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForRead);
    ASSERT_EQ(sun.openStatus(), Korb::eOk);
    EXPECT_FALSE(sun->isOn());
    NyDbObjectPointer<NyDbViewportTableRecord> record(drawing()->currentViewportTableRecordId(),
                                                      NyDb::kForRead);
    EXPECT_EQ(record->sunId(), sunId);
  }
  NyDbObjectId again;
  // Constructing the host object is enough to make it the services' host, as the next check shows.
  NySunHost sunHost;
  ASSERT_EQ(NySunServices::host(), &sunHost);
  EXPECT_EQ(NySunServices::host()->getActiveSun(again, false), 0);  // the host asks the module
  EXPECT_EQ(again, sunId);
}

TEST_F(ViewportMonitor, ASunChangedDuringAnUndoIsToldOnceAtItsEndAndNeverAfterACancel) {
  NyDbObjectId sunId;
  ASSERT_EQ(getActiveSun(sunId, true), 0);
  CountingClient client;
  ASSERT_EQ(addReactor(&client), 0);
  // The sun was made before the client registered, and the monitor already watches it; the notices
  // below depend on that.
  ASSERT_EQ(NyViewportMonitor::existing()->sunReactor()->watchedSunId(), sunId);
  setIntensity(sunId, 0.5);
  EXPECT_EQ(client.suns.size(), 1u);  // outside an undo: at once

  client.suns.clear();
  tellEditor(&NyEditorReactor::commandWillStart, L"UNDO");
  setIntensity(sunId, 0.6);
  setIntensity(sunId, 0.7);
  EXPECT_TRUE(client.suns.empty());
  tellEditor(&NyEditorReactor::commandEnded, L"LINE");  // another command leaves the queue alone
  EXPECT_TRUE(client.suns.empty());
  // Lower case on purpose: the command name has to match whatever its case, or the queue would
  // never be told.
  tellEditor(&NyEditorReactor::commandEnded, L"undo");
  EXPECT_EQ(client.suns, (std::vector<NyDbObjectId>{sunId}));  // two changes, one replay

  client.suns.clear();
  tellEditor(&NyEditorReactor::commandWillStart, L"U");
  setIntensity(sunId, 0.8);
  // The cancel drops the queued change, so the end that follows finds nothing to tell. U counts as
  // an undo just as UNDO does.
  tellEditor(&NyEditorReactor::commandCancelled, L"U");
  tellEditor(&NyEditorReactor::commandEnded, L"U");
  EXPECT_TRUE(client.suns.empty());
  // The client lives on the stack and has to be taken out before the test body ends, because
  // TearDown destroys the monitor and would tell a client that is gone.
  removeReactor(&client);
}

TEST_F(ViewportMonitor, DestroyingTheMonitorTellsEveryClientAndMakesNoNewMonitor) {
  CountingClient first, last;
  // Registered between the two counting clients: if removing an entry upset the walk over the
  // list, the last client could be skipped and its count would stay 0.
  NySunPropVMReactor palette;  // removes itself while it is told
  ASSERT_EQ(addReactor(&first), 0);
  ASSERT_EQ(addReactor(&palette), 0);
  ASSERT_EQ(addReactor(&last), 0);
  // Taken before the destruction, because a client that asked for the monitor while being told
  // could bring a new one to life; the equal count afterwards rules that out.
  const int made = NyViewportMonitor::madeCount();
  NyViewportMonitor::destroy();
  EXPECT_EQ(first.destroyedCalls, 1);
  EXPECT_EQ(last.destroyedCalls, 1);
  EXPECT_EQ(NyViewportMonitor::existing(), nullptr);
  EXPECT_EQ(NyViewportMonitor::madeCount(), made);
}

TEST_F(ViewportMonitor, SwitchingTheSunOnWarnsMakesASunAndOffersTheExposure) {
  // The monitor has to exist before SUNSTATUS is set, since it is the one that answers the change.
  ASSERT_NE(NyViewportMonitor::instance(), nullptr);
  struct Case {
    const wchar_t* warning;
    const wchar_t* exposure;
    bool sunMade;
    bool exposureQueued;
  } cases[] = {
      {L"@taskdialog 1002", L"", false, false},  // the warning's 2 keeps the sun off
      {L"@taskdialog 1001", L"@taskdialog 1002", true, false},
      {L"@taskdialog 1001", L"@taskdialog 1001", true, true},
  };
  for (const Case& c : cases) {
    NyVariableValue status;
    nyedGetVarValue(L"SUNSTATUS", status);
    // Setting the value that the variable already has raises no warning, so it is brought back to
    // 0 before each case.
    if (std::get<short>(status) != 0) {
      Korb::Testkit::type({L"SUNSTATUS", L"0"});
      Korb::Testkit::runCommand(L"SETVAR");
    }
    if (c.sunMade) {  // a fresh viewport without a sun each time
      NyDbObjectPointer<NyDbViewportTableRecord> record(drawing()->currentViewportTableRecordId(),
                                                        NyDb::kForWrite);
      // A null id detaches the sun left by the case before, so that the sun found afterwards was
      // made by this case.
      NyDbObjectId none;
      record->setSun(none, nullptr);
    }
    Korb::Testkit::type({L"SUNSTATUS", L"1", c.warning});
    // When the warning is refused no exposure question follows; an answer typed for it would stay
    // unused and fail the check of the lines taken.
    if (*c.exposure != 0) Korb::Testkit::type(c.exposure);
    const std::wstring printed = Korb::Testkit::runCommand(L"SETVAR");
    EXPECT_TRUE(Korb::Testkit::everyLineTaken()) << c.warning;
    NyDbObjectId sunId;
    EXPECT_EQ(getActiveSun(sunId, false), c.sunMade ? 0 : 600) << c.warning;
    if (c.sunMade) {
      NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForRead);
      EXPECT_TRUE(sun->isOn());
    }
    EXPECT_EQ(printed.find(L"_RENDEREXPOSURE") != std::wstring::npos, c.exposureQueued)
        << Korb::toUtf8(printed);
  }
}

namespace {

// A layout with one viewport on a locked layer, current.
NyDbObjectId enterLayoutOnALockedLayer(NyDbDatabase& drawing) {
  NyDbObjectId viewportId;
  {
    NyDbObjectPointer<NyDbBlockTableRecord> paperSpace(drawing.paperSpaceId(), NyDb::kForWrite);
    // Once appended, the viewport belongs to the database, so it is closed and not deleted.
    auto* viewport = new NyDbViewport();
    viewport->setLayer(drawing.layerZero());
    paperSpace->appendNyDbEntity(viewportId, viewport);
    viewport->close();
    NyDbObjectPointer<NyDbLayerTableRecord> layer(drawing.layerZero(), NyDb::kForWrite);
    // Locked after the viewport has been placed on it. The block then closes the layer and the
    // paper space before the layout is entered.
    layer->setIsLocked(true);
  }
  EXPECT_EQ(nyedSetVarValue(L"TILEMODE", short{0}), RTNORM);
  EXPECT_EQ(nyedActiveViewportId(), viewportId);
  return viewportId;
}

bool layerZeroLocked(const NyDbDatabase& drawing) {
  NyDbObjectPointer<NyDbLayerTableRecord> layer(drawing.layerZero(), NyDb::kForRead);
  return layer->isLocked();
}

}  // namespace

TEST_F(ViewportMonitor, ALayoutViewportOnALockedLayerGetsASunAndItsLayerIsLockedAgain) {
  const NyDbObjectId viewportId = enterLayoutOnALockedLayer(*drawing());
  NyDbObjectId sunId;
  // Makes the first setSun fail. The error has to reach the caller with a null id, and the layer
  // has to be locked again on this path too. The second attempt below is not affected.
  Korb::Testkit::failOperation(L"setSun", 1);
  EXPECT_NE(getActiveSun(sunId, true), 0);  // the failing step
  EXPECT_TRUE(sunId.isNull());
  EXPECT_TRUE(layerZeroLocked(*drawing()));

  ASSERT_EQ(getActiveSun(sunId, true), 0);
  EXPECT_TRUE(layerZeroLocked(*drawing()));
  NyDbObjectPointer<NyDbViewport> viewport(viewportId, NyDb::kForRead);
  EXPECT_EQ(viewport->sunId(), sunId);
  NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForRead);
  EXPECT_FALSE(sun->isOn());
}

TEST_F(ViewportMonitor, SwitchingTheSunOnInALayoutViewportMakesItsSunUnlessTheWarningSaysNo) {
  const NyDbObjectId viewportId = enterLayoutOnALockedLayer(*drawing());
  ASSERT_NE(NyViewportMonitor::instance(), nullptr);
  EXPECT_EQ(NyViewportMonitor::existing()->sunReactor()->watchedViewportId(), viewportId);
  Korb::Testkit::type({L"SUNSTATUS", L"1", L"@taskdialog 1002"});
  Korb::Testkit::runCommand(L"SETVAR");
  NyDbObjectId sunId;
  EXPECT_EQ(getActiveSun(sunId, false), 600);  // the warning's 2: no sun

  // Brings the variable to 0 whatever the refused attempt left there, so that the next 1 is a real
  // change and asks the warning again.
  Korb::Testkit::type({L"SUNSTATUS", L"0"});
  Korb::Testkit::runCommand(L"SETVAR");
  // The first dialog answer is for the warning, the second for the exposure question.
  Korb::Testkit::type({L"SUNSTATUS", L"1", L"@taskdialog 1001", L"@taskdialog 1001"});
  const std::wstring printed = Korb::Testkit::runCommand(L"SETVAR");
  ASSERT_EQ(getActiveSun(sunId, false), 0);
  // The monitor has to follow the sun it has just made, or later changes to it would go unnoticed.
  EXPECT_EQ(NyViewportMonitor::existing()->sunReactor()->watchedSunId(), sunId);
  NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForRead);
  EXPECT_TRUE(sun->isOn());
  EXPECT_TRUE(layerZeroLocked(*drawing()));
  EXPECT_NE(printed.find(L"_RENDEREXPOSURE"), std::wstring::npos) << Korb::toUtf8(printed);
}

namespace {

// A registered command is a plain function without arguments, so the test hands it the sun through
// this variable.
NyDbObjectId changedSun;

// One command that changes the sun twice and the viewport record once.
void changeSunAndView() {
  // Each pass opens and closes the sun, which makes two separate changes for the undo to merge
  // into one notice.
  for (double intensity : {0.3, 0.4}) {
    NyDbObjectPointer<NyDbSun> sun(changedSun, NyDb::kForWrite);
    sun->setIntensity(intensity);
  }
  NyDbObjectPointer<NyDbViewportTableRecord> record(curDoc()->database()->currentViewportTableRecordId(),
                                                    NyDb::kForWrite);
  record->setLensLength(35);
}

// Each notice with whether a command was still running (the undo's own writes are held back).
class OrderedClient : public NyViewportMonitorReactor {
 public:
  void sunChanged(const NyDbSun* sun) override {
    events.push_back(L"sun " + sun->handle().toText() + during());
  }
  void viewportChanged(const NyDbObject* viewport) override {
    events.push_back(L"viewport " + viewport->handle().toText() + during());
  }
  static std::wstring during() {
    NyVariableValue active;
    nyedGetVarValue(L"CMDACTIVE", active);
    // The lowest bit is set while an ordinary command runs: a value of 1 adds the text, 0 leaves
    // the notice bare.
    return (std::get<short>(active) & 1) != 0 ? L" in a command" : L"";
  }
  void monitorDestroyed() override {}
  std::vector<std::wstring> events;
};

}  // namespace

TEST_F(ViewportMonitor, TheHostsUndoTellsItsChangesOnceAtItsEndViewportFirst) {
  ASSERT_EQ(getActiveSun(changedSun, true), 0);
  nyedRegCmds()->addCommand(L"SUN_TEST", L"SUNANDVIEW", L"SUNANDVIEW", NYRX_CMD_MODAL, changeSunAndView);
  Korb::Testkit::runCommand(L"SUNANDVIEW");
  OrderedClient client;
  // Registered after the command has run, so the list holds the undo's notices and not those of
  // the command itself.
  ASSERT_EQ(addReactor(&client), 0);
  // The empty line accepts the default answer to UNDO's prompt.
  Korb::Testkit::type(L"");
  Korb::Testkit::runCommand(L"UNDO");
  const std::wstring record = drawing()->currentViewportTableRecordId().handle().toText();
  // Neither text ends in "in a command", so the notices came after the undo had finished. The
  // viewport, though changed last, is told first, and the two sun changes arrive as one.
  EXPECT_EQ(client.events,
            (std::vector<std::wstring>{L"viewport " + record, L"sun " + changedSun.handle().toText()}));
  NyDbObjectPointer<NyDbSun> sun(changedSun, NyDb::kForRead);
  EXPECT_EQ(sun->intensity(), 1.0);  // as before the command
  sun.close();
  removeReactor(&client);
  // Takes the command out again so that its function does not stay registered for later tests.
  nyedRegCmds()->removeGroup(L"SUN_TEST");
}

TEST_F(ViewportMonitor, ANewDocumentOpensTheSunPropertiesAgainAfterAPauseWhenTheyWereOpen) {
  ASSERT_NE(NyViewportMonitor::instance(), nullptr);
  Korb::Testkit::FrozenHostClock clock;
  // Handles messages until none is left, so a timer that is due after the clock moves gets its
  // turn.
  auto pump = [] {
    while (AfxPumpMessage()) {
    }
  };
  for (const short state : {short{1}, short{0}}) {
    NyRxVariablesDictionary::get()->getVariable(L"SUNPROPERTIESSTATE")->restoreValue(state);
    // Empties the queue first, so that strings from earlier work are not taken for the answer to
    // this new document.
    nyDocManagerPtr()->takePendingStrings();
    nyDocManagerPtr()->newDocument();
    clock.advance(std::chrono::milliseconds(250));
    pump();
    EXPECT_TRUE(nyDocManagerPtr()->takePendingStrings().empty()) << state;  // not yet
    // 250 + 60 = 310 milliseconds have now passed, so the pause has to be longer than 250 and no
    // longer than 310.
    clock.advance(std::chrono::milliseconds(60));
    pump();
    const std::vector<std::wstring> expected =
        state == 1 ? std::vector<std::wstring>{L"SUNPROPERTIES\n"} : std::vector<std::wstring>{};
    EXPECT_EQ(nyDocManagerPtr()->takePendingStrings(), expected) << state;
    clock.advance(std::chrono::milliseconds(1000));  // the timer ended
    pump();
    EXPECT_TRUE(nyDocManagerPtr()->takePendingStrings().empty()) << state;
  }
}

TEST_F(ViewportMonitor, SettingTheSunStatusItHasWarnsOfNothing) {
  ASSERT_NE(NyViewportMonitor::instance(), nullptr);
  Korb::Testkit::type({L"SUNSTATUS", L"0", L"@taskdialog 1001"});
  Korb::Testkit::runCommand(L"SETVAR");
  // Here an unused line is the expected result: a warning would have taken the queued answer.
  EXPECT_FALSE(Korb::Testkit::everyLineTaken());  // no warning took the answer
  NyDbObjectId sunId;
  EXPECT_EQ(getActiveSun(sunId, false), 600);
}
