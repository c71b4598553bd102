// The render progress monitor: what reaches the render data reactors, what the main thread does at
// once and what another thread leaves to the main thread as an event, and how a render's end is
// noted exactly once.
#include "render/render_monitor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "host/testkit/case_printer.h"
#include "hostapi/gs/render_progress_monitor.h"
#include "render/render_event_dispatch.h"
#include "tests/render/render_road_test_support.h"

namespace {

using namespace RenderRoadTesting;

// Drives the render monitor by calling its notices directly, with no render behind them, and
// checks three places: what the recording reactor heard, which events wait in the context's queue,
// and which end the monitor noted. SetUp registers the reactor and resets the monitor, so a test
// starts with no earlier progress values and no end. A notice called in the test body comes from
// the main thread; one inside offThread comes from another thread, which has ended before the
// checks run. Tiles count once the running status was reported, so tests that expect a tile report
// that status first.
class RenderMonitorTest : public RenderRoadTest {
 protected:
  void SetUp() override {
    RenderRoadTest::SetUp();
    context()->addRenderDataReactor(&reactor);
    // The monitor compares each progress report with the last values it took, so this known
    // starting state is what lets a test predict the first list of notices.
    monitor().resetForRun();
  }
  // No render runs behind the jobs these tests make current, so none is left for the teardown.
  void TearDown() override {
    context()->setCurrentJob(nullptr);
    RenderRoadTest::TearDown();
  }
  Glarion::NyRenderMonitor& monitor() const { return context()->monitor(); }

  // Runs the notices on a thread other than the main thread and waits for them.
  template <typename Notices>
  void offThread(Notices notices) {
    // The callable may capture the test's locals by reference, because the join below ends the
    // thread before this method returns. The join also orders the thread's writes before the
    // checks that follow, so plain variables can be read without a lock.
    std::thread graphicsThread(notices);
    graphicsThread.join();
  }

  // A job that renders into the viewport, as the current job.
  RenderJob* currentViewportJob() {
    // The context's job list owns the job. The returned pointer and the current-job pointer only
    // borrow it and hold as long as the entry stays in the list.
    context()->jobs().push_back(std::make_unique<RenderJob>(document(), context(), kRenderInteractive));
    RenderJob* job = context()->jobs().back().get();
    job->renderGlobal().setDestination(NyDbRenderGlobal::kViewport);
    job->setViewportNumber(2);
    context()->setCurrentJob(job);
    return job;
  }

  // Empties the context's queue in the order the events are handed out, so a second call in the
  // same test sees only events queued since the first.
  std::vector<RenderEvent> queuedEvents() {
    std::vector<RenderEvent> events;
    while (auto event = context()->takeEvent()) events.push_back(*event);
    return events;
  }

  // Registered by address in SetUp, so it hears the notices of a test unless that test removes it
  // first.
  RecordingDataReactor reactor;
};

// The first report after the reset differs from the stored state in every value, so the phase and
// all five values are handed on. In the reports that follow, the second argument shows up as A and
// the fourth as C.
TEST_F(RenderMonitorTest, OnlyChangedProgressValuesReachTheReactors) {
  EXPECT_FALSE(monitor().onRenderProgress(1, 10.0f, 4, 1, 0.5f, 4));
  EXPECT_EQ(reactor.kinds(), (std::vector<std::wstring>{L"phase", L"E", L"A", L"B", L"C", L"D"}));
  reactor.clear();
  // The same values again: only C, which is handed on while it does not fall.
  monitor().onRenderProgress(1, 10.0f, 4, 1, 0.5f, 4);
  // C was 1 and is 1 again, which is not a fall, so it passes while the unchanged values are held
  // back.
  EXPECT_EQ(reactor.kinds(), std::vector<std::wstring>{L"C"});
  reactor.clear();
  // A lower C is dropped; the new A is handed on.
  monitor().onRenderProgress(1, 20.0f, 4, 0, 0.5f, 4);
  // A went from 10 to 20 and passes. C fell from 1 to 0 and is dropped without being stored, which
  // is why the last value is still 1 below.
  EXPECT_EQ(reactor.kinds(), std::vector<std::wstring>{L"A"});
  EXPECT_EQ(monitor().lastValueC(), 1);
}

// NaN compares unequal to itself, so a test for change finds a new value on each report. The
// second report lowers C from 1 to 0 to keep it out of the list, which leaves just the two NaN
// values, A and D.
TEST_F(RenderMonitorTest, ANaNIsHandedOnEveryTime) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  monitor().onRenderProgress(1, nan, 4, 1, nan, 4);
  reactor.clear();
  monitor().onRenderProgress(1, nan, 4, 0, nan, 4);
  EXPECT_EQ(reactor.kinds(), (std::vector<std::wstring>{L"A", L"D"}));
}

TEST_F(RenderMonitorTest, TheProgressAnswerIsTheCancelFlagOrAReactorsWish) {
  // With no reactor registered here, the first two answers can come from the cancel flag alone. A
  // rises from 1 to 2 to 3 over the reports, so the third one does reach the reactor that wants to
  // stop.
  context()->removeRenderDataReactor(&reactor);
  EXPECT_FALSE(monitor().onRenderProgress(1, 1.0f, 1, 1, 1.0f, 1));
  context()->setCancelRequested(true);
  EXPECT_TRUE(monitor().onRenderProgress(1, 2.0f, 1, 1, 1.0f, 1));
  context()->setCancelRequested(false);
  context()->addRenderDataReactor(&reactor);
  reactor.stopOnA = true;
  EXPECT_TRUE(monitor().onRenderProgress(1, 3.0f, 1, 1, 1.0f, 1));
  // An unchanged A asks no reactor, so only the cancel flag answers.
  EXPECT_FALSE(monitor().onRenderProgress(1, 3.0f, 1, 1, 1.0f, 1));
}

TEST_F(RenderMonitorTest, EveryNoticeReachesTheReactorsOnTheThreadThatReports) {
  currentViewportJob();
  std::thread::id graphicsThreadId;
  offThread([&] {
    graphicsThreadId = std::this_thread::get_id();
    // The running status has to come before the tile, or the tile would be ignored and missing
    // from the list.
    monitor().onRenderStatusChanged(kRenderRunning);
    monitor().onRenderProgress(1, 50.0f, 2, 1, 0.1f, 1);
    const unsigned char pixels[4] = {};
    monitor().onRenderTile(0, 0, 0, 0, pixels);
    const NyGsRenderStatistics record = statistics(3, 1, 2, 0.2f);
    monitor().onRenderStatistics(&record);
  });
  const auto notices = reactor.notices();
  // An assert rather than an expect, because back() below needs a list that is not empty. The
  // status gives one notice, the first progress report six, the tile and the statistics one each,
  // nine in all.
  ASSERT_EQ(reactor.kinds(), (std::vector<std::wstring>{L"status", L"phase", L"E", L"A", L"B", L"C", L"D",
                                                        L"tile", L"statistics"}));
  for (const auto& notice : notices) {
    EXPECT_EQ(notice.thread, graphicsThreadId) << std::string(notice.what.begin(), notice.what.end());
  }
  // The statistics notice comes last and carries the first number of the record, 3.
  EXPECT_EQ(notices.back().value, 3);
}

TEST_F(RenderMonitorTest, AViewportTileRedrawsAtOnceOnTheMainThreadAndOnceQueuedFromAnother) {
  RenderJob* job = currentViewportJob();
  // The image is 4 by 4 with 16 bytes to a row, so 4 bytes a pixel and 64 in all. make_unique sets
  // them to zero, and the image takes over the buffer.
  job->setImage(
      getImageServices()->createImage(std::make_unique<std::uint8_t[]>(4 * 4 * 4), 4, 4, 16, false));
  monitor().onRenderStatusChanged(kRenderRunning);
  const unsigned char pixels[4] = {};
  Korb::Testkit::clearEvents();
  monitor().onRenderTile(0, 0, 0, 0, pixels);
  // On the main thread the tile is shown within the call itself: the viewport already counts as
  // rendered and no event is left behind.
  EXPECT_FALSE(context()->hasQueuedEvent(kRenderEventShowImage));
  EXPECT_TRUE(nygsIsViewportRendered(job->viewportNumber()));
  offThread([&] {
    for (int i = 0; i < 5; ++i) monitor().onRenderTile(0, 0, 0, 0, pixels);
  });
  // Five tiles from the other thread leave one event, because a show-image event that is still
  // waiting stands for the later tiles too.
  EXPECT_EQ(queuedEvents(), (std::vector<RenderEvent>{{kRenderEventShowImage, 0}}));
}

TEST_F(RenderMonitorTest, AWindowRendersTilesOnlyReachTheReactors) {
  RenderJob* job = currentViewportJob();
  // Changes the destination before the first notice. The tile still reaches the reactor, but a
  // window render queues no show-image event for it.
  job->renderGlobal().setDestination(NyDbRenderGlobal::kWindow);
  monitor().onRenderStatusChanged(kRenderRunning);
  const unsigned char pixels[4] = {};
  offThread([&] { monitor().onRenderTile(0, 0, 0, 0, pixels); });
  EXPECT_EQ(count(reactor.kinds(), L"tile"), 1);
  EXPECT_TRUE(queuedEvents().empty());
}

// No running status was reported since the reset, so the tile is dropped before both the reactors
// and the queue, although a viewport job is current.
TEST_F(RenderMonitorTest, ATileBeforeTheRenderRunsIsIgnored) {
  currentViewportJob();
  const unsigned char pixels[4] = {};
  offThread([&] { monitor().onRenderTile(0, 0, 0, 0, pixels); });
  EXPECT_EQ(count(reactor.kinds(), L"tile"), 0);
  EXPECT_TRUE(queuedEvents().empty());
}

// One row: the statuses reported in order, the events that must then be queued, and the end status
// the monitor must keep.
struct EndCase {
  const char* name;
  std::vector<int> statuses;  // reported from a graphics thread
  std::vector<RenderEvent> events;
  int endStatus;
};

// GoogleTest finds this overload through the type's namespace, so it has to stay in the same
// namespace as EndCase to be used for printing a row.
void PrintTo(const EndCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.statuses, c.endStatus);
}

class RenderMonitorEnd : public RenderMonitorTest, public ::testing::WithParamInterface<EndCase> {};

// The first status that ends the render wins. For {0, 6, 3, 2} the 6 queues one failed event and
// is kept as the end status; the 3 and the 2 after it add no event and change nothing.
TEST_P(RenderMonitorEnd, AnEndFromAGraphicsThreadQueuesOneEvent) {
  currentViewportJob();
  offThread([&] {
    for (int status : GetParam().statuses) monitor().onRenderStatusChanged(status);
  });
  EXPECT_EQ(queuedEvents(), GetParam().events);
  EXPECT_EQ(monitor().endStatus(), GetParam().endStatus);
  EXPECT_FALSE(monitor().endedOnMainThread());
  // The flag is down at the end of each row, also after {0, 5, 2}. A 5 reported alone raises it,
  // as SoftOutOfMemoryAsksTheRenderToStop shows.
  EXPECT_FALSE(context()->isCancelRequested());
  // No dialog is shown from a graphics thread.
  EXPECT_TRUE(taskDialogIds().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, RenderMonitorEnd,
    ::testing::Values(EndCase{"finished", {0, 2}, {{kRenderEventEnded, 2}}, 2},
                      EndCase{"stopped", {0, 3, 2}, {{kRenderEventEnded, 3}}, 3},
                      EndCase{"nothingToRender", {0, 4, 2}, {{kRenderEventFailed, 4}}, 4},
                      EndCase{"softOutOfMemory", {0, 5, 2}, {{kRenderEventFailed, 5}}, 5},
                      EndCase{"outOfMemory", {0, 6, 3, 2}, {{kRenderEventFailed, 6}}, 6},
                      EndCase{"unavailable", {7, 2}, {{kRenderEventFailed, 7}}, 7},
                      // The failure ends the render; nothing the graphics system says after it does.
                      EndCase{"failureWithoutAnEnd", {0, 4}, {{kRenderEventFailed, 4}}, 4},
                      EndCase{"secondFailure", {0, 6, 4, 2}, {{kRenderEventFailed, 6}}, 6}),
    Korb::Testkit::CaseName{});

// On the main thread the end is noted in the monitor instead of queued. Stopped came first, so the
// later finished does not replace it, and the reset then clears the end, the status and the phase
// for the next run.
TEST_F(RenderMonitorTest, AnEndOnTheMainThreadQueuesNothingAndIsNoted) {
  monitor().onRenderStatusChanged(kRenderRunning);
  monitor().onRenderStatusChanged(kRenderStopped);
  monitor().onRenderStatusChanged(kRenderFinished);
  EXPECT_TRUE(queuedEvents().empty());
  EXPECT_TRUE(monitor().endedOnMainThread());
  EXPECT_EQ(monitor().endStatus(), kRenderStopped);
  monitor().resetForRun();
  EXPECT_FALSE(monitor().endedOnMainThread());
  EXPECT_EQ(monitor().endStatus(), 0);
  EXPECT_EQ(monitor().status(), Glarion::kRenderStatusUnavailable);
  EXPECT_EQ(monitor().lastPhase(), Glarion::kRenderPhaseNone);
}

TEST_F(RenderMonitorTest, AFailureOnTheMainThreadShowsItsDialogAtOnce) {
  const struct {
    int status;
    const wchar_t* dialog;
  } cases[] = {{kRenderNothingToRender, L"Render.NoFacesToRender"},
               {kRenderSoftOutOfMemory, L"Render.SoftOutOfMemory"},
               {kRenderOutOfMemory, L"Render.OutOfMemory"}};
  for (const auto& c : cases) {
    // Both resets are needed per case: the driver's drops the dialogs recorded so far, and the
    // monitor's drops the noted end, which would otherwise outlast the next failure.
    Korb::Testkit::UiDriver::instance().reset();
    monitor().resetForRun();
    monitor().onRenderStatusChanged(c.status);
    EXPECT_EQ(taskDialogIds(), std::vector<std::wstring>{c.dialog});
    monitor().onRenderStatusChanged(kRenderFinished);
    EXPECT_EQ(monitor().endStatus(), c.status);
  }
  Korb::Testkit::UiDriver::instance().reset();
  monitor().resetForRun();
  monitor().onRenderStatusChanged(kRenderUnavailable);
  // Unavailable is the one failure in this test that shows no dialog.
  EXPECT_TRUE(taskDialogIds().empty());
}

TEST_F(RenderMonitorTest, SoftOutOfMemoryAsksTheRenderToStop) {
  offThread([&] { monitor().onRenderStatusChanged(kRenderSoftOutOfMemory); });
  EXPECT_TRUE(context()->isCancelRequested());
  // The reactor was not told to stop, so this answer comes from the cancel flag that the other
  // thread's status raised.
  EXPECT_TRUE(monitor().onRenderProgress(1, 1.0f, 1, 1, 1.0f, 1));
}

// After stopForwarding the five notices below leave two status entries. Progress, tile and
// statistics are held back from the reactors, and the monitor no longer asks for tiles.
TEST_F(RenderMonitorTest, AfterTheTeardownBegunOnlyStatusChangesReachTheReactors) {
  currentViewportJob();
  monitor().stopForwarding();
  offThread([&] {
    monitor().onRenderStatusChanged(kRenderRunning);
    monitor().onRenderProgress(1, 10.0f, 1, 1, 1.0f, 1);
    const unsigned char pixels[4] = {};
    monitor().onRenderTile(0, 0, 0, 0, pixels);
    const NyGsRenderStatistics record = statistics(1, 1, 1, 1);
    monitor().onRenderStatistics(&record);
    monitor().onRenderStatusChanged(kRenderFinished);
  });
  EXPECT_EQ(reactor.kinds(), (std::vector<std::wstring>{L"status", L"status"}));
  EXPECT_FALSE(monitor().wantsTileNotices());
  // The statistics are kept for the finish all the same.
  EXPECT_EQ(monitor().statistics().geometryCount, 1u);
}

TEST_F(RenderMonitorTest, TheHostQueriesAreAnswered) {
  EXPECT_TRUE(monitor().rebuildsScene());
  EXPECT_TRUE(monitor().wantsTileNotices());
  EXPECT_TRUE(monitor().wantsCompletedImage());
  EXPECT_FALSE(monitor().wantsRenderLog());
}

TEST_F(RenderMonitorTest, AReactorRegisteredTwiceHearsTwice) {
  context()->addRenderDataReactor(&reactor);
  monitor().onRenderStatusChanged(kRenderRunning);
  EXPECT_EQ(count(reactor.kinds(), L"status"), 2);
  context()->removeRenderDataReactor(&reactor);
  monitor().onRenderStatusChanged(kRenderFinished);
  // One removal takes out both registrations: the second status adds nothing to the two already
  // heard.
  EXPECT_EQ(count(reactor.kinds(), L"status"), 2);
}

// A reactor that takes its time over each notice, so that a notice is under way while the main
// thread unregisters it.
class SlowReactor final : public QuietDataReactor {
 public:
  // The flag is up for the whole 50 ms, and the call is counted before it goes down. Whoever sees
  // it down after waiting for this notice therefore also sees the call counted.
  void statusChanged(std::int32_t) override {
    inside.store(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ++calls;
    inside.store(false);
  }

  // Atomic because the reporting thread writes these while the main thread reads them.
  std::atomic<bool> inside{false};
  std::atomic<int> calls{0};
};

TEST_F(RenderMonitorTest, AnUnregisteredReactorIsNotCalledOnceTheUnregisterReturned) {
  SlowReactor slow;
  context()->addRenderDataReactor(&slow);
  std::atomic<bool> stop{false};
  std::thread graphicsThread([&] {
    for (int status = 100; !stop.load(); ++status) monitor().onRenderStatusChanged(status);
  });
  // Waits until a notice is under way, so that the removal below meets a reactor in the middle of
  // its call.
  ASSERT_TRUE(eventually([&] { return slow.inside.load(); }));
  // Must not return before the running notice has. Otherwise the flag read two lines on would
  // still be up.
  context()->removeRenderDataReactor(&slow);
  const int callsWhenRemoved = slow.calls.load();
  const bool insideWhenRemoved = slow.inside.load();
  // Time for about three more notices of 50 ms each, had the reactor still been registered.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  stop.store(true);
  graphicsThread.join();
  EXPECT_FALSE(insideWhenRemoved);
  EXPECT_EQ(slow.calls.load(), callsWhenRemoved);
}

// A reactor that unregisters another one from inside its notice, on the reporting thread.
class UnregisteringReactor final : public QuietDataReactor {
 public:
  UnregisteringReactor(DocRenderContext& context, RenderDataReactor& other)
      : context_(context), other_(other) {}
  // Runs inside the walk over the reactors. A removal that waited for the walk of its own thread
  // to end would hang here.
  void statusChanged(std::int32_t) override { context_.removeRenderDataReactor(&other_); }

 private:
  // Both are references, so the context and the other reactor must outlive this object.
  DocRenderContext& context_;
  RenderDataReactor& other_;
};

TEST_F(RenderMonitorTest, AReactorUnregisteredDuringAWalkIsSkippedByIt) {
  // SetUp registered the recording reactor first. Taking it out and adding it again puts it behind
  // the unregistering one, which can then remove it before its turn.
  context()->removeRenderDataReactor(&reactor);
  UnregisteringReactor first(*context(), reactor);
  context()->addRenderDataReactor(&first);
  context()->addRenderDataReactor(&reactor);
  offThread([&] { monitor().onRenderStatusChanged(kRenderRunning); });
  EXPECT_TRUE(reactor.notices().empty());
}

}  // namespace
