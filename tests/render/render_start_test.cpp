// The road of one render with the scripted renderer: start, run, wait and finish, the render window
// and the usage utility told, renders that end on the main thread or on a graphics thread, stops,
// failures, renders refused, rendered again, and documents closed while they render.
#include "render/render_start.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "core/resource_string.h"
#include "host/ed/user_interaction.h"
#include "host/mfc/message_queue.h"
#include "host/testkit/case_printer.h"
#include "host/testkit/failures.h"
#include "host/testkit/temp_folder.h"
#include "hostapi/ed/command_dialogs.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/win/text.h"
#include "render/render_check_strings.h"
#include "render/render_context_teardown.h"
#include "render/render_help_key.h"
#include "render/render_monitor.h"
#include "render/render_strings.h"
#include "tests/render/render_road_test_support.h"

namespace {

using namespace RenderRoadTesting;
using Korb::Render::PixelRect;

// Runs whole renders against a scripted renderer and checks what they leave behind: the jobs in
// the document's context, the window commands, usage lines, task dialogs, printed messages and
// saved files. A test sets the drawing's output, queues the notices the renderer is to send,
// starts through a command or startRender, and reads the records once that call has returned. The
// notices arrive inside the run call or from a worker thread while the start waits, which are two
// different roads to the same finish. Tests that act in the middle of a render use a second thread
// that waits for the script's pause, acts, resumes the script and is joined before the checks.
const NyGsRenderStatistics kTypicalStatistics = statistics(12, 3, 4, 1.5f);
// The usage line kTypicalStatistics gives: the counts 12, 3 and 4, then 1.5 printed with six
// decimals, then the word for how the render ended. If the statistics change, this line, kCounts
// and the lines spelled out in the tests must change with them.
const std::wstring kFinishedLine = L"Geometry:12,Light:3,Material:4,Time:1.500000,Finished";

std::wstring text(unsigned id) {
  return resourceString(id);
}

class RenderStartTest : public RenderRoadTest {
 protected:
  // Queues a render that succeeds, with two tiles. The corners are inclusive, so each tile is 32
  // by 24 pixels and the two are opposite quarters of a 64 x 48 image. The thread decides whether
  // the notices come inside the run call (Caller) or while the start waits (Worker).
  void typicalScript(ScriptThread thread) {
    renderer->reportOn(thread);
    renderer->typicalRender({PixelRect{0, 0, 31, 23}, PixelRect{32, 24, 63, 47}}, kTypicalStatistics);
  }
  bool fileWritten(const std::string& name) const { return std::filesystem::exists(folder / name); }
  // Runs RENDER for a script that fails, and says whether its wait ended by itself once the three
  // notices were sent and the job gone. Should it not, the end it waits for is reported, so that
  // the test fails, not hangs.
  bool renderEndsWithoutAnEnd() {
    // Taken before the watchdog starts, so that the thread holds a fixed pointer and does not ask
    // for the context while the command runs.
    DocRenderContext* rendering = context();
    // Stays true unless the watchdog has to step in and report the end itself.
    std::atomic<bool> waitEnded{true};
    std::thread watchdog([&] {
      // The three notices are the running status, the statistics and the failure. A script with
      // another number of notices would not fit this condition, and the watchdog would then step
      // in.
      if (!eventually([&] { return renderer->noticesSent() == 3 && rendering->currentJob() == nullptr; })) {
        waitEnded = false;
        rendering->monitor().onRenderStatusChanged(kRenderFinished);
      }
    });
    host.run(L"RENDER");
    // The join comes before the flag is read, because the command can return before the watchdog
    // has made its last check.
    watchdog.join();
    return waitEnded.load();
  }

  Korb::Testkit::TempFolder folder;
};

// With the notices sent from a worker, the command still returns only after the render is
// finished, so the records can be read without waiting.
TEST_F(RenderStartTest, AWindowRenderFromAGraphicsThreadIsSavedAndToldInOrder) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow, 64, 48, true, folder.hostPath("window.png"));
  typicalScript(ScriptThread::Worker);
  host.run(L"RENDER");
  ASSERT_EQ(context()->jobs().size(), 1u);
  const RenderJob* job = lastJob();
  EXPECT_EQ(context()->currentJob(), nullptr);
  EXPECT_EQ(windowCommands(), (std::vector<std::wstring>{L"RENDERSTART", L"RENDERWINDOW", L"RENDEREND"}));
  EXPECT_EQ(Korb::Testkit::renderWindowRecord()->commands[0].value, job->id());
  EXPECT_EQ(Korb::Testkit::renderWindowRecord()->commands[0].document, document());
  EXPECT_EQ(usageLines(), std::vector<std::wstring>{kFinishedLine});
  EXPECT_EQ(Korb::Testkit::usageReport().settingsReports, 1);
  // The width of 64 is the one set on the drawing above, so the settings told to the usage utility
  // are those of this render.
  const auto* reported = NyDbRenderGlobal::cast(Korb::Testkit::usageReport().lastRenderGlobal.get());
  ASSERT_NE(reported, nullptr);
  EXPECT_EQ(reported->width(), 64);
  EXPECT_TRUE(fileWritten("window.png"));
  // Makes sure the script really ran off the main thread; otherwise the test would pass without
  // the start ever having to wait for a notice.
  EXPECT_NE(renderer->reportingThread(), std::this_thread::get_id());
  EXPECT_EQ(job->image()->size().width, 64);
  // The finish lets go of the job's graphics but keeps its image, so the job can stay in the list
  // with something to show.
  EXPECT_FALSE(job->hasGraphics());
  const auto events = Korb::Testkit::events();
  // One call of each kind: the GUI setting changed for the render is changed back exactly once,
  // even though the end was reported from another thread.
  EXPECT_EQ(count(events, L"ed.enableGUI:1"), 1);
  EXPECT_EQ(count(events, L"ed.enableGUI:0"), 1);
  EXPECT_FALSE(contains(transcript(), text(kStrRenderStopped)));
}

// The graphics system may end a render before its run call returns; the render is then finished
// as it ended, its image saved and shown.
TEST_F(RenderStartTest, AViewportRenderThatEndsInsideTheRunCallIsSavedAndShown) {
  setRenderOutput(context(), NyDbRenderGlobal::kViewport, 64, 48, true, folder.hostPath("viewport.png"));
  typicalScript(ScriptThread::Caller);
  host.run(L"RENDER");
  EXPECT_EQ(renderer->reportingThread(), std::this_thread::get_id());
  EXPECT_EQ(usageLines(), std::vector<std::wstring>{kFinishedLine});
  EXPECT_TRUE(fileWritten("viewport.png"));
  // A viewport render closes the render window where a window render opens it. The image goes to
  // viewport 2 instead, which is the one asked about below.
  EXPECT_EQ(windowCommands(),
            (std::vector<std::wstring>{L"RENDERSTART", L"RENDERWINDOWCLOSE", L"RENDEREND"}));
  EXPECT_TRUE(nygsIsViewportRendered(2));
  EXPECT_TRUE(contains(transcript(), text(kStrRenderInViewport)));
  EXPECT_TRUE(contains(transcript(), text(kStrRenderInViewportDone)));
  EXPECT_FALSE(Korb::waitCursorShown());
  // The image is the viewport's size.
  int left = 0, bottom = 0, right = 0, top = 0;
  // The bounds are inclusive, hence the + 1 below: a viewport from 0 to 99 is 100 pixels wide. The
  // size of 64 x 48 set on the drawing does not decide the image here.
  nygsGetViewportInfo(2, left, bottom, right, top);
  EXPECT_EQ(lastJob()->image()->size().width, right - left + 1);
  EXPECT_EQ(lastJob()->image()->size().height, top - bottom + 1);
}

// Once a stop is reported, the finished status that follows it does not turn the result into a
// success. The image is not saved, yet the job stays in the list, unlike after some of the
// failures further down.
TEST_F(RenderStartTest, AStopReportedInsideTheRunCallEndsAsAbort) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow, 64, 48, true, folder.hostPath("stopped.png"));
  renderer->status(kRenderRunning)
      .statistics(kTypicalStatistics)
      .status(kRenderStopped)
      .status(kRenderFinished);
  host.run(L"RENDER");
  EXPECT_EQ(usageLines(), std::vector<std::wstring>{L"Geometry:12,Light:3,Material:4,Time:1.500000,Abort"});
  EXPECT_TRUE(contains(transcript(), text(kStrRenderStopped)));
  EXPECT_FALSE(fileWritten("stopped.png"));
  EXPECT_EQ(context()->jobs().size(), 1u);
}

TEST_F(RenderStartTest, EscapeDuringTheWaitStopsTheRender) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  renderer->reportOn(ScriptThread::Worker);
  renderer->stopWhenAsked(true);
  renderer->status(kRenderRunning).pause().progress(1, 50, 2, 1, 0.1f, 1);
  renderer->tile(PixelRect{0, 0, 31, 23}, {1, 2, 3, 255})
      .statistics(kTypicalStatistics)
      .status(kRenderFinished);
  DocRenderContext* rendering = context();
  // Plays the user. The script stands at its pause while Escape is pressed, and is resumed only
  // when the waiting start has noticed the key and flagged the cancel. Resumed earlier, the
  // renderer could send its progress notice before the flag is set and be told to go on.
  std::thread user([&] {
    EXPECT_TRUE(renderer->waitUntilPaused());
    Korb::pressUserBreak();
    EXPECT_TRUE(eventually([&] { return rendering->isCancelRequested(); }));
    renderer->resume();
  });
  host.run(L"RENDER");
  user.join();
  // The cancel reaches the renderer as the answer to its progress notice: one notice was sent, and
  // it was answered with true, the request to stop.
  EXPECT_EQ(renderer->progressAnswers(), std::vector<bool>{true});
  ASSERT_EQ(usageLines().size(), 1u);
  EXPECT_TRUE(usageLines()[0].ends_with(L",Abort"));
  EXPECT_TRUE(contains(transcript(), text(kStrRenderStopped)));
  // The request is cleared once the render is over; left set, it could stop the next render of
  // this document as well.
  EXPECT_FALSE(context()->isCancelRequested());
  EXPECT_EQ(count(windowCommands(), L"RENDEREND"), 1);
}

// What one failure status leads to. Both tests of RenderFailure expect the same dialogs and usage
// line for a status, which shows that a later end notice changes neither; jobKept and
// stoppedMessage are read by the first test only.
struct FailureCase {
  const char* name;
  int status;
  std::vector<std::wstring> dialogs;
  bool jobKept;
  std::wstring usage;
  bool stoppedMessage;
};

// Must stay in the namespace of FailureCase, since GoogleTest finds it through argument-dependent
// lookup. Without it a failing case would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.status, c.dialogs);
}

class RenderFailure : public RenderStartTest, public ::testing::WithParamInterface<FailureCase> {};

// A failure reported from a graphics thread ends the render by itself: the wait ends with one
// finish though the graphics system reports nothing after it.
TEST_P(RenderFailure, AFailureFromAGraphicsThreadEndsTheRenderWithoutAnEnd) {
  const FailureCase& c = GetParam();
  setRenderOutput(context(), NyDbRenderGlobal::kWindow, 64, 48, true, folder.hostPath("failed.png"));
  renderer->reportOn(ScriptThread::Worker);
  // Exactly three notices, the number renderEndsWithoutAnEnd waits for, and no end after the
  // failure.
  renderer->status(kRenderRunning).statistics(kTypicalStatistics).status(c.status);
  EXPECT_TRUE(renderEndsWithoutAnEnd());
  EXPECT_EQ(taskDialogIds(), c.dialogs);
  EXPECT_EQ(usageLines(), std::vector<std::wstring>{c.usage});
  EXPECT_EQ(count(windowCommands(), L"RENDEREND"), 1);
  EXPECT_EQ(context()->jobs().size(), c.jobKept ? 1u : 0u);
  EXPECT_EQ(contains(transcript(), text(kStrRenderStopped)), c.stoppedMessage);
  EXPECT_FALSE(fileWritten("failed.png"));
  EXPECT_EQ(context()->currentJob(), nullptr);
}

// The end the graphics system reports after a failure finishes nothing more and leaves no event
// behind that could end the next render.
TEST_P(RenderFailure, TheEndAfterAFailureFinishesNothingMore) {
  const FailureCase& c = GetParam();
  setRenderOutput(context(), NyDbRenderGlobal::kWindow, 64, 48, true, folder.hostPath("failed.png"));
  renderer->reportOn(ScriptThread::Worker);
  renderer->status(kRenderRunning).statistics(kTypicalStatistics).status(c.status).status(kRenderFinished);
  host.run(L"RENDER");
  // One notice more than the failure needs, so the end was really sent and the checks below are of
  // a render that received it.
  EXPECT_EQ(renderer->noticesSent(), 4);
  EXPECT_EQ(taskDialogIds(), c.dialogs);
  EXPECT_EQ(usageLines(), std::vector<std::wstring>{c.usage});
  EXPECT_EQ(count(windowCommands(), L"RENDEREND"), 1);
  EXPECT_FALSE(context()->hasQueuedEvent(kRenderEventEnded));
  EXPECT_FALSE(context()->hasQueuedEvent(kRenderEventFailed));
  EXPECT_FALSE(fileWritten("failed.png"));
}

// The usage line of kTypicalStatistics up to its last comma. A failure that has no closing word
// leaves exactly this, with the comma at the end.
const std::wstring kCounts = L"Geometry:12,Light:3,Material:4,Time:1.500000,";

// Status 4 shows a dialog and drops the job, 5 and 6 show a dialog and keep it, and 7 drops it
// without a dialog but prints the stop message. Only 7 has a closing word in its usage line, so
// that line ends in "Time:1.500000,Cancel" while the other three end in "Time:1.500000,".
INSTANTIATE_TEST_SUITE_P(
    Statuses, RenderFailure,
    ::testing::Values(FailureCase{"nothingToRender", 4, {L"Render.NoFacesToRender"}, false, kCounts, false},
                      FailureCase{"softOutOfMemory", 5, {L"Render.SoftOutOfMemory"}, true, kCounts, false},
                      FailureCase{"outOfMemory", 6, {L"Render.OutOfMemory"}, true, kCounts, false},
                      FailureCase{"unavailable", 7, {}, false, kCounts + L"Cancel", true}),
    Korb::Testkit::CaseName{});

// Reported inside the run call, on the main thread, a failure ends the render just as well.
TEST_F(RenderStartTest, AFailureInsideTheRunCallEndsTheRenderWithoutAnEnd) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  // All three notices go out before the run call returns, so the failure is already known when the
  // start would begin to wait.
  renderer->reportOn(ScriptThread::Caller);
  renderer->status(kRenderRunning).statistics(kTypicalStatistics).status(kRenderNothingToRender);
  EXPECT_TRUE(renderEndsWithoutAnEnd());
  EXPECT_EQ(taskDialogIds(), std::vector<std::wstring>{L"Render.NoFacesToRender"});
  EXPECT_EQ(usageLines(), std::vector<std::wstring>{L"Geometry:12,Light:3,Material:4,Time:1.500000,"});
  EXPECT_TRUE(context()->jobs().empty());
}

TEST_F(RenderStartTest, OutOfMemoryOffersToQuitTheHost) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  renderer->reportOn(ScriptThread::Worker);
  renderer->status(kRenderRunning).status(kRenderOutOfMemory).status(kRenderFinished);
  // Queued before the command, because the dialog comes up while host.run has not yet returned.
  // Button 1001 is the one that leads to the _QUIT string below, which is sent to the document
  // manager as a command.
  Korb::Testkit::UiDriver::instance().answerTaskDialog(1001);
  host.run(L"RENDER");
  EXPECT_EQ(taskDialogIds(), std::vector<std::wstring>{L"Render.OutOfMemory"});
  EXPECT_EQ(count(nyDocManagerPtr()->sentStrings(), L"_QUIT "), 1);
}

TEST_F(RenderStartTest, ARenderTheRendererRefusesFindsNothingToRender) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  renderer->refuseWith(kRenderNothingToRender);
  host.run(L"RENDER");
  EXPECT_EQ(taskDialogIds(), std::vector<std::wstring>{L"Render.NoFacesToRender"});
  EXPECT_TRUE(context()->jobs().empty());
  // A refusal comes from the run call itself, before any notice. That is why no RENDERWINDOW
  // stands between the start and the end, and why the usage line below has only zeros.
  EXPECT_EQ(windowCommands(), (std::vector<std::wstring>{L"RENDERSTART", L"RENDEREND"}));
  EXPECT_EQ(usageLines(), std::vector<std::wstring>{L"Geometry:0,Light:0,Material:0,Time:0.000000,"});
}

TEST_F(RenderStartTest, WithoutTheGraphicsSystemTheRenderIsCancelled) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  Korb::Testkit::failOperation(L"nygsGetGsManager");
  host.run(L"RENDER");
  // Cleared as soon as the render is over, so that the forced failure cannot reach later calls for
  // the graphics manager.
  Korb::Testkit::clearFailures();
  EXPECT_TRUE(taskDialogIds().empty());
  EXPECT_TRUE(context()->jobs().empty());
  EXPECT_TRUE(contains(transcript(), text(kStrRenderStopped)));
  ASSERT_EQ(usageLines().size(), 1u);
  EXPECT_TRUE(usageLines()[0].ends_with(L",Cancel"));
  EXPECT_EQ(count(windowCommands(), L"RENDEREND"), 1);
  // The graphics manager is needed before the renderer is started, so the renderer never hears of
  // this render.
  EXPECT_EQ(renderer->startCount(), 0);
}

// The image's size is computed in 64 bits; one past any sane size is refused, not allocated.
TEST_F(RenderStartTest, AnImagePastTheLargestSizeIsRefusedAsOutOfMemory) {
  // This is 1,600,000,000 pixels, or 6,400,000,000 bytes at four bytes a pixel. In 32 bits that
  // would wrap to 2,105,032,704 and could pass for a size worth allocating.
  setRenderOutput(context(), NyDbRenderGlobal::kWindow, 40000, 40000);
  typicalScript(ScriptThread::Caller);
  host.run(L"RENDER");
  EXPECT_EQ(renderer->startCount(), 0);
  EXPECT_EQ(taskDialogIds(), std::vector<std::wstring>{L"Render.SoftOutOfMemory"});
  // As with the reported out-of-memory failures the job is kept, but it has neither an image nor
  // graphics, so code that walks the list must expect a null image.
  ASSERT_EQ(context()->jobs().size(), 1u);
  EXPECT_EQ(lastJob()->image(), nullptr);
  EXPECT_FALSE(lastJob()->hasGraphics());
}

TEST_F(RenderStartTest, ARenderStartedWhileOneRunsIsRefused) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  NyApDocument* first = document();
  NyApDocument* second = nyDocManagerPtr()->newDocument();
  // A new document becomes the current one, so the first is made current again; otherwise RENDER
  // would run in the second.
  nyDocManagerPtr()->setCurDocument(first);
  DocRenderContext* other = contextOf(second);
  renderer->reportOn(ScriptThread::Worker);
  renderer->status(kRenderRunning).pause().status(kRenderFinished);
  // Starts as true, so that the test also fails if the second start is never tried.
  bool secondStarted = true;
  std::thread graphics([&] {
    EXPECT_TRUE(renderer->waitUntilPaused());
    // The first script stands at its pause while the second start is tried, so the first render is
    // certainly still running. The resume follows in the same block; without it RENDER would not
    // return.
    whileRendering([&] {
      secondStarted = startRender(other, kRenderInteractive, -1);
      renderer->resume();
    });
  });
  host.run(L"RENDER");
  graphics.join();
  EXPECT_FALSE(secondStarted);
  EXPECT_EQ(renderer->startCount(), 1);
  EXPECT_EQ(count(windowCommands(), L"RENDERSTART"), 1);
  EXPECT_TRUE(other->jobs().empty());
  // Once the first render ended, the other document renders.
  renderer->reportOn(ScriptThread::Caller);
  EXPECT_TRUE(startRender(other, kRenderInteractive, -1));
}

// The document closes while it renders: the render is asked to stop and finished through its
// event before the context goes; the context outlives the start that waits for the render.
TEST_F(RenderStartTest, ClosingTheDocumentStopsItsRenderBeforeTheContextGoes) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  renderer->reportOn(ScriptThread::Worker);
  renderer->stopWhenAsked(true);
  renderer->status(kRenderRunning).pause().progress(1, 50, 2, 1, 0.1f, 1).status(kRenderFinished);
  DocRenderContext* rendering = context();
  NyApDocument* closing = document();
  std::thread graphics([&] {
    EXPECT_TRUE(renderer->waitUntilPaused());
    whileRendering([&] { nyDocManagerPtr()->closeDocument(closing); });
    // The script is still paused here, so the render has not sent its end and the context this
    // thread reads has not gone yet.
    EXPECT_TRUE(eventually([&] { return rendering->isCancelRequested(); }));
    renderer->resume();
  });
  host.run(L"RENDER");
  graphics.join();
  EXPECT_TRUE(getRenderService()->contexts().empty());
  ASSERT_EQ(usageLines().size(), 1u);
  EXPECT_TRUE(usageLines()[0].ends_with(L",Abort"));
  // When the document closes, the last window command is RENDERWINDOWDESTROY in place of the usual
  // RENDEREND.
  EXPECT_EQ(windowCommands(),
            (std::vector<std::wstring>{L"RENDERSTART", L"RENDERWINDOW", L"RENDERWINDOWDESTROY"}));
}

// A renderer that does not stop when asked: the closing document waits a bounded time, then the
// render is finished by force (which stops the renderer and waits for its last notice).
TEST_F(RenderStartTest, ClosingTheDocumentWaitsABoundedTimeForARenderThatDoesNotStop) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  renderer->reportOn(ScriptThread::Worker);
  // Without stopWhenAsked the renderer stays at its pause whatever it is asked, so only the thread
  // below can let it go on.
  renderer->status(kRenderRunning).pause().status(kRenderFinished);
  NyApDocument* closing = document();
  const auto start = std::chrono::steady_clock::now();
  std::thread graphics([&] {
    EXPECT_TRUE(renderer->waitUntilPaused());
    whileRendering([&] { nyDocManagerPtr()->closeDocument(closing); });
    // Sleeps 300 ms longer than the teardown is willing to wait, so the bound has run out before
    // the renderer moves. The resume is still needed, because the forced finish waits for the
    // renderer's last notice.
    std::this_thread::sleep_for(kTeardownRenderWait + std::chrono::milliseconds(300));
    renderer->resume();
  });
  host.run(L"RENDER");
  graphics.join();
  EXPECT_GE(std::chrono::steady_clock::now() - start, kTeardownRenderWait);
  EXPECT_TRUE(getRenderService()->contexts().empty());
  ASSERT_EQ(usageLines().size(), 1u);
  EXPECT_TRUE(usageLines()[0].ends_with(L",Abort"));
}

// Nothing of the drawing is read or written without the document's lock.
TEST_F(RenderStartTest, ARefusedDocumentLockStopsTheStartWithAMessage) {
  DocRenderContext* rendering = context();
  typicalScript(ScriptThread::Caller);
  Korb::Testkit::failOperation(L"lockDocument", 1);
  EXPECT_FALSE(startRender(rendering, kRenderInteractive, -1));
  EXPECT_TRUE(contains(transcript(), text(kStrRenderLockRefused)));
  EXPECT_TRUE(rendering->jobs().empty());
  EXPECT_EQ(renderer->startCount(), 0);
  // This test sets no render output, so the key could exist only if the start had written it. Its
  // absence shows that the lock is asked for before the drawing's settings are created.
  NyDbObjectId renderGlobal;
  EXPECT_EQ(findNamedObject(*drawing(), kRenderGlobalKey, renderGlobal), Korb::eKeyNotFound);
  EXPECT_TRUE(windowCommands().empty());
}

// Called directly, the start has no command's lock to rely on and takes one itself. The empty list
// afterwards shows that it was given back when the render was over.
TEST_F(RenderStartTest, OutsideACommandTheStartLocksTheDocumentForTheRenderOnly) {
  DocRenderContext* rendering = context();
  setRenderOutput(rendering, NyDbRenderGlobal::kWindow);
  typicalScript(ScriptThread::Caller);
  EXPECT_TRUE(startRender(rendering, kRenderInteractive, -1));
  EXPECT_TRUE(document()->locks().empty());
}

TEST_F(RenderStartTest, NoModelViewportNoRender) {
  // With TILEMODE at 0 the drawing shows a layout, where there is no model viewport to render. The
  // value is passed as short{0} because a bare 0 is an int and need not match the variable's type.
  ASSERT_EQ(nyedSetVarValue(L"TILEMODE", short{0}), 5100);
  EXPECT_FALSE(startRender(context(), kRenderInteractive, -1));
  EXPECT_TRUE(contains(transcript(), text(kStrNoModelViewport)));
  EXPECT_TRUE(context()->jobs().empty());
}

// A null context is answered with false before anything is read from it.
TEST_F(RenderStartTest, NoContextNoRender) {
  EXPECT_FALSE(startRender(nullptr, kRenderInteractive, -1));
}

TEST_F(RenderStartTest, RenderAgainRendersTheJobWithTheCopiesItHas) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow, 64, 48);
  typicalScript(ScriptThread::Caller);
  host.run(L"RENDER");
  const int id = lastJob()->id();
  // Changes the drawing after the first render. The job keeps its own copy of the settings, so it
  // renders again at a width of 64, not 100, and under its old id: the list stays at one job while
  // the usage lines grow to two.
  setRenderOutput(context(), NyDbRenderGlobal::kWindow, 100, 80);
  EXPECT_TRUE(startRender(context(), kRenderAgain, id));
  ASSERT_EQ(context()->jobs().size(), 1u);
  EXPECT_EQ(lastJob()->id(), id);
  EXPECT_EQ(lastJob()->renderGlobal().width(), 64);
  EXPECT_EQ(Korb::Testkit::renderWindowRecord()->lastJobId, id);
  EXPECT_EQ(usageLines().size(), 2u);
}

// An id that no job of the context has is turned down before a renderer is started, and no job is
// made for it.
TEST_F(RenderStartTest, RenderAgainOfAnUnknownJobRendersNothingAndLocksNothing) {
  EXPECT_FALSE(startRender(context(), kRenderAgain, 4711));
  EXPECT_TRUE(document()->locks().empty());
  EXPECT_EQ(renderer->startCount(), 0);
  EXPECT_EQ(context()->currentJob(), nullptr);
}

// A failed render again leaves the job it was to render again in the list.
TEST_F(RenderStartTest, AFailedRenderAgainLeavesTheJob) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  typicalScript(ScriptThread::Caller);
  host.run(L"RENDER");
  const int id = lastJob()->id();
  // Lighting units of 2 with insertion units of 0 make the start ask for a scale, and button 1002
  // declines it. The start thus fails before its run, and returns false.
  ASSERT_EQ(nyedSetVarValue(L"LIGHTINGUNITS", short{2}), 5100);
  ASSERT_EQ(nyedSetVarValue(L"INSUNITS", short{0}), 5100);
  Korb::Testkit::UiDriver::instance().answerTaskDialog(1002);
  EXPECT_FALSE(startRender(context(), kRenderAgain, id));
  ASSERT_EQ(context()->jobs().size(), 1u);
  EXPECT_EQ(lastJob()->id(), id);
  // The image of the first render is still there, so a start that gives up this early has not yet
  // thrown away the old result.
  EXPECT_NE(lastJob()->image(), nullptr);
  EXPECT_EQ(context()->currentJob(), nullptr);
}

// A render again whose run fails keeps its job, whatever the failure and wherever it is reported;
// the job can be rendered again afterwards.
TEST_F(RenderStartTest, ARenderAgainThatFailsInItsRunKeepsTheJob) {
  // The three places a run can fail: in the renderer's run call, before the renderer is started,
  // and through a notice from a worker thread.
  enum class Way { kRefused, kNoGraphicsSystem, kReported };
  const struct {
    const char* name;
    int status;
    Way way;
  } cases[] = {{"refusedByTheRenderer", kRenderNothingToRender, Way::kRefused},
               {"noGraphicsSystem", kRenderUnavailable, Way::kNoGraphicsSystem},
               {"reportedNothingToRender", kRenderNothingToRender, Way::kReported},
               {"reportedUnavailable", kRenderUnavailable, Way::kReported}};
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  typicalScript(ScriptThread::Caller);
  host.run(L"RENDER");
  const int id = lastJob()->id();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new renderer for each case, so that no script or refusal carries over from the case
    // before.
    auto failing = std::make_shared<ScriptedRenderer>();
    Korb::Testkit::RenderEngineSwitch failingEngine{failing};
    if (c.way == Way::kRefused) {
      failing->refuseWith(c.status);
    } else if (c.way == Way::kNoGraphicsSystem) {
      Korb::Testkit::failOperation(L"nygsGetGsManager");
    } else {
      failing->reportOn(ScriptThread::Worker);
      failing->status(kRenderRunning).status(c.status).status(kRenderFinished);
    }
    int finish = 0;
    // True says that the render got as far as its run and was finished, not that it succeeded; the
    // outcome is in finish. The declined scale question in the test above gives false instead.
    EXPECT_TRUE(startRender(context(), kRenderAgain, id, &finish));
    Korb::Testkit::clearFailures();
    EXPECT_EQ(finish, c.status);
    ASSERT_EQ(context()->jobs().size(), 1u);
    EXPECT_EQ(lastJob()->id(), id);
    EXPECT_EQ(context()->currentJob(), nullptr);
  }
  auto working = std::make_shared<ScriptedRenderer>();
  Korb::Testkit::RenderEngineSwitch workingEngine{working};
  working->typicalRender({PixelRect{0, 0, 63, 47}}, kTypicalStatistics);
  int finish = 0;
  EXPECT_TRUE(startRender(context(), kRenderAgain, id, &finish));
  EXPECT_EQ(finish, kRenderFinished);
  ASSERT_EQ(context()->jobs().size(), 1u);
}

// A new job rendered again keeps the defaults of a new job: no copies of the drawing's settings and
// no viewport of its own, so it finds nothing to render.
TEST_F(RenderStartTest, RenderAgainWithANegativeIdRendersANewJobWithDefaultSettings) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow, 64, 48);
  typicalScript(ScriptThread::Caller);
  EXPECT_TRUE(startRender(context(), kRenderAgain, -1));
  const auto* reported = NyDbRenderGlobal::cast(Korb::Testkit::usageReport().lastRenderGlobal.get());
  ASSERT_NE(reported, nullptr);
  // Compared with a freshly built object: the width of 64 set on the drawing does not reach a job
  // made this way.
  EXPECT_EQ(reported->width(), NyDbRenderGlobal().width());
  EXPECT_EQ(taskDialogIds(), std::vector<std::wstring>{L"Render.NoFacesToRender"});
  EXPECT_TRUE(context()->jobs().empty());
}

TEST_F(RenderStartTest, RenderAgainWithTheDrawingSetToCropBecomesACropRender) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  typicalScript(ScriptThread::Caller);
  host.run(L"RENDER");
  const int id = lastJob()->id();
  setRenderOutput(context(), NyDbRenderGlobal::kWindow, 64, 48, false, {}, NyDbRenderGlobal::kCrop);
  // Queued ahead as the answers to the crop prompts: two opposite corners of the area to render.
  type({L"-1.5,-1.5,0", L"1.5,1.5,2"});
  EXPECT_TRUE(startRender(context(), kRenderAgain, id));
  EXPECT_EQ(lastJob()->mode(), kRenderCropWindow);
  // Becoming a crop changes the job's own copy of the settings: its destination is the viewport,
  // although the drawing still says window.
  EXPECT_EQ(lastJob()->renderGlobal().destination(), NyDbRenderGlobal::kViewport);
}

// A second viewport render reuses the earlier job with its id instead of adding one, while a
// window render gets a job of its own. After the three renders here the list has held 1, 1 and 2
// jobs.
TEST_F(RenderStartTest, AViewportRenderTakesOverTheEarlierViewportJob) {
  setRenderOutput(context(), NyDbRenderGlobal::kViewport);
  typicalScript(ScriptThread::Caller);
  host.run(L"RENDER");
  const int id = lastJob()->id();
  host.run(L"RENDER");
  ASSERT_EQ(context()->jobs().size(), 1u);
  EXPECT_EQ(lastJob()->id(), id);
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  host.run(L"RENDER");
  EXPECT_EQ(context()->jobs().size(), 2u);
}

TEST_F(RenderStartTest, AViewportRendersTilesRefreshTheViewportWhileItWaits) {
  setRenderOutput(context(), NyDbRenderGlobal::kViewport);
  // The tiles must come from a worker: sent inside the run call, they would all be there before
  // the start begins to wait, and no refresh could happen during the wait.
  typicalScript(ScriptThread::Worker);
  host.run(L"RENDER");
  // At least one refresh while it rendered, and the one of the finish.
  int displays = 0;
  for (const auto& event : Korb::Testkit::events()) {
    // The 2 after the event's name is the viewport. The prefix leaves out what follows it, so that
    // every refresh of that viewport counts.
    if (event.starts_with(L"gs.displayRenderImage:2:")) ++displays;
  }
  EXPECT_GE(displays, 2);
}

TEST_F(RenderStartTest, AnUnsavedRenderGetsATemporaryOutputName) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  typicalScript(ScriptThread::Caller);
  host.run(L"RENDER");
  const std::wstring title = std::filesystem::path(document()->fileName()).stem().wstring();
  // The name is the drawing's file name without folder and extension, then the job's id in at
  // least four digits: for plan.dwg and job 7 it is plan-Temp0007. It goes into the job's own
  // settings, and saving stays off.
  EXPECT_EQ(lastJob()->renderGlobal().saveFileName(),
            Korb::formatText(L"%s-Temp%04d", title.c_str(), lastJob()->id()));
  EXPECT_FALSE(lastJob()->renderGlobal().saveEnabled());
}

TEST_F(RenderStartTest, AnOutputFileTheUserWillNotReplaceStopsTheRender) {
  Korb::Testkit::writeTextFile(folder / "kept.png", "old");
  setRenderOutput(context(), NyDbRenderGlobal::kWindow, 64, 48, true, folder.hostPath("kept.png"));
  // The answer to the question whether the existing file may be replaced. It comes before the
  // renderer is started, so a refusal costs no render and leaves no job.
  Korb::Testkit::UiDriver::instance().answerMessageBox(IDCANCEL);
  host.run(L"RENDER");
  EXPECT_EQ(renderer->startCount(), 0);
  EXPECT_TRUE(context()->jobs().empty());
  EXPECT_EQ(Korb::Testkit::readTextFile(folder / "kept.png"), "old");
}

// A save name no writer takes is refused before the render, with the prompt's message; the file of
// that name is neither asked about nor touched.
TEST_F(RenderStartTest, ASaveNameNoWriterTakesStopsTheRenderBeforeItStarts) {
  // The last extension decides, in either case of letters: kept.GIF is refused like kept.gif, and
  // kept.png.txt counts as .txt although .png stands inside the name.
  for (const char* name : {"kept.gif", "kept.GIF", "kept.png.txt"}) {
    SCOPED_TRACE(name);
    // Cleared on each pass, or the message printed for the first name would satisfy the check for
    // the ones after it.
    Korb::Testkit::clearTranscript();
    Korb::Testkit::writeTextFile(folder / name, "old");
    setRenderOutput(context(), NyDbRenderGlobal::kWindow, 64, 48, true, folder.hostPath(name));
    host.run(L"RENDER");
    EXPECT_EQ(renderer->startCount(), 0);
    EXPECT_TRUE(context()->jobs().empty());
    EXPECT_TRUE(contains(transcript(), text(kStrOutputFileTypeRefused)));
    EXPECT_TRUE(Korb::Testkit::UiDriver::instance().messageBoxes().empty());
    EXPECT_EQ(Korb::Testkit::readTextFile(folder / name), "old");
  }
}

// The topics in the order the help was called, so comparing the whole list also catches an F1 that
// was answered twice.
std::vector<std::wstring> helpTopics() {
  std::vector<std::wstring> topics;
  for (const auto& call : Korb::Testkit::helpCalls()) {
    topics.push_back(call.topic);
  }
  return topics;
}

// F1 at a prompt of the render commands opens the help on the command's own topic, which the
// command sets itself; afterwards F1 is the host's again.
TEST_F(RenderStartTest, F1AtTheRenderPromptsOpensTheirOwnHelpTopics) {
  const struct {
    const wchar_t* command;
    const wchar_t* topic;
  } cases[] = {{L"-RENDER", L"RENDER_CLI"}, {L"RENDERCROP", L"RENDERCROP"}};
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  for (const auto& c : cases) {
    SCOPED_TRACE(Korb::toUtf8(c.command));
    Korb::Testkit::clearHelp();
    // F1, then no answer: the prompt is cancelled.
    type(L"@key F1");
    host.run(c.command);
    EXPECT_EQ(helpTopics(), std::vector<std::wstring>{c.topic});
    // False means that no help filter was left to remove, so the command took its own away even
    // though its prompt was cancelled.
    EXPECT_FALSE(removeRenderHelpFilter());
  }
}

// Presses F1 when the render starts (inside the run call), as the host's loop offers a key to the
// message filters.
class F1AtTheStart final : public QuietDataReactor {
 public:
  // Only the running status presses the key, so it is pressed once, at a time when the command's
  // help filter must be in place. The message is offered to the filters directly and is not posted
  // to the queue.
  void statusChanged(std::int32_t status) override {
    if (status == kRenderRunning) {
      MSG key{};
      key.message = WM_KEYDOWN;
      key.wParam = VK_F1;
      Korb::MessageQueue::instance().filtered(key);
    }
  }
};

// While RENDER renders, F1 opens the render's own help topic.
TEST_F(RenderStartTest, F1WhileRenderRendersOpensTheRenderHelp) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  Korb::Testkit::clearHelp();
  F1AtTheStart pressF1;
  // Added before the command, since the running status comes inside it, and removed afterwards
  // because the reactor lives on this function's stack and the context would be left with a
  // dangling pointer.
  context()->addRenderDataReactor(&pressF1);
  // Reported on the caller's thread, so that the reactor presses the key on the main thread, where
  // the command runs.
  typicalScript(ScriptThread::Caller);
  host.run(L"RENDER");
  context()->removeRenderDataReactor(&pressF1);
  EXPECT_EQ(helpTopics(), std::vector<std::wstring>{L"RENDER"});
  EXPECT_FALSE(removeRenderHelpFilter());
}

TEST_F(RenderStartTest, AnEmptyDrawingHasNothingToRender) {
  // The new document is now current, so RENDER runs in it. Its lack of anything to draw is noticed
  // before the renderer is started, unlike a refusal by the renderer itself.
  NyApDocument* empty = nyDocManagerPtr()->newDocument();
  setRenderOutput(contextOf(empty), NyDbRenderGlobal::kWindow);
  host.run(L"RENDER");
  EXPECT_EQ(taskDialogIds(), std::vector<std::wstring>{L"Render.NoFacesToRender"});
  EXPECT_TRUE(contains(transcript(), text(kStrRenderStopped)));
  EXPECT_TRUE(contextOf(empty)->jobs().empty());
  EXPECT_EQ(renderer->startCount(), 0);
}

TEST_F(RenderStartTest, JobIdsKeepGrowingAcrossDocuments) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  typicalScript(ScriptThread::Caller);
  host.run(L"RENDER");
  const int first = lastJob()->id();
  NyApDocument* other = nyDocManagerPtr()->newDocument();
  // Without the box the second render would find nothing to render and leave no job whose id could
  // be compared.
  addBox(other->database(), {0, 0, 0}, {1, 1, 1});
  setRenderOutput(contextOf(other), NyDbRenderGlobal::kWindow);
  host.run(L"RENDER");
  ASSERT_EQ(contextOf(other)->jobs().size(), 1u);
  // The ids are counted across contexts: the first job of a second document does not begin again
  // at the first document's number.
  EXPECT_GT(contextOf(other)->jobs().back()->id(), first);
}

struct ModeCase {
  const char* name;
  const wchar_t* command;
  int dialogs;
  int version;
  int mode;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.command, c.dialogs, c.version, c.mode);
}

class RenderCommandMode : public RenderStartTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RenderCommandMode, TheCommandChoosesTheMode) {
  const ModeCase& c = GetParam();
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  typicalScript(ScriptThread::Caller);
  // Both settings are made before the command runs, because it chooses its mode from them.
  nyedInitDialog(c.dialogs);
  Korb::setCommandVersion(c.version);
  if (c.mode == kRenderCropWindow) {
    type({L"-1.5,-1.5,0", L"1.5,1.5,2"});
  }
  // Covers -RENDER as well as a RENDER that falls back to the command line; without answers the
  // prompts would be cancelled.
  if (c.mode == kRenderCommandLine) {
    // Enter at each prompt: the active preset, a window of 800 x 600, no output file.
    for (int prompt = 0; prompt < 5; ++prompt) {
      type(L"");
    }
  }
  host.run(c.command);
  ASSERT_EQ(context()->jobs().size(), 1u);
  EXPECT_EQ(lastJob()->mode(), c.mode);
  // Asking left the host's setting as it was.
  EXPECT_EQ(nyedInitDialog(1), c.dialogs);
}

// RENDER asks on the command line when dialogs are off and the command version is 1; version 2
// stays interactive even with dialogs off. -RENDER uses the command line although dialogs are on,
// and RENDERCROP gives the crop mode.
INSTANTIATE_TEST_SUITE_P(Commands, RenderCommandMode,
                         ::testing::Values(ModeCase{"renderWithDialogs", L"RENDER", 1, 1, kRenderInteractive},
                                           ModeCase{"renderFromAScript", L"RENDER", 0, 1, kRenderCommandLine},
                                           ModeCase{"renderVersion2", L"RENDER", 0, 2, kRenderInteractive},
                                           ModeCase{"commandLine", L"-RENDER", 1, 1, kRenderCommandLine},
                                           ModeCase{"crop", L"RENDERCROP", 1, 1, kRenderCropWindow}),
                         Korb::Testkit::CaseName{});

}  // namespace
