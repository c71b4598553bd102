// The scripted renderer tells a monitor exactly what its script says, on the thread asked for.
#include "host/testkit/scripted_renderer.h"

#include <gtest/gtest.h>

#include "tests/host/gs/recording_render_monitor.h"

using Korb::Render::Bgra;
using Korb::Render::PixelRect;
using Korb::Render::RenderImage;
using Korb::Render::RenderRequest;
using Korb::Testkit::ScriptedRenderer;
using Korb::Testkit::ScriptThread;

namespace {

// Asks for the whole frame: the view has the size of the image and no region is set. The target
// leads to the image's own pixels, so the image has to outlive the render.
RenderRequest frameRequest(RenderImage& image) {
  RenderRequest request;
  request.view.imageWidth = image.width();
  request.view.imageHeight = image.height();
  request.target = image.target();
  return request;
}

NyGsRenderStatistics statistics(uint64_t geometry, uint64_t lights, uint64_t materials, float seconds) {
  NyGsRenderStatistics s;
  s.geometryCount = geometry;
  s.lightCount = lights;
  s.materialCount = materials;
  s.renderSeconds = seconds;
  return s;
}

}  // namespace

// The script is put together first and played by start. Without a choice of thread it runs on the
// caller's, so the test can read the monitor straight after start, without waiting.
TEST(ScriptedRenderer, SendsTheScriptInOrderInsideStartOnTheCallingThread) {
  ScriptedRenderer renderer;
  renderer.status(kRenderRunning)
      .progress(kRenderPhaseRendering, NAN, 4, 2, 0.5f, 9)
      .tile({0, 0, 1, 1}, Bgra{1, 2, 3, 255})
      .statistics(statistics(12, 3, 4, 1.5f))
      .status(kRenderFinished);
  RecordingRenderMonitor monitor;
  RenderImage image(4, 4);
  EXPECT_EQ(renderer.start(frameRequest(image), monitor), kRenderRunning);
  // Everything arrived before start returned.
  const std::vector<RenderNotice> notices = monitor.notices();
  ASSERT_EQ(notices.size(), 5u);
  EXPECT_EQ(notices[1].kind, RenderNotice::Progress);
  // NaN is unequal to itself, so an ordinary comparison would fail even when the value was passed
  // on unchanged.
  EXPECT_TRUE(std::isnan(notices[1].a));
  EXPECT_EQ(notices[1].b, 4);
  EXPECT_EQ(notices[1].c, 2);
  EXPECT_EQ(notices[1].e, 9);
  EXPECT_EQ(notices[2].kind, RenderNotice::Tile);
  EXPECT_EQ(notices[3].statistics.geometryCount, 12u);
  EXPECT_FLOAT_EQ(notices[3].statistics.renderSeconds, 1.5f);
  EXPECT_EQ(monitor.statuses(), (std::vector<int>{kRenderRunning, kRenderFinished}));
  for (const RenderNotice& n : notices) EXPECT_EQ(n.thread, std::this_thread::get_id());
  EXPECT_EQ(renderer.outcome(), kRenderFinished);
  // One progress notice was sent, and the monitor's answer to it was not to stop.
  EXPECT_EQ(renderer.progressAnswers(), std::vector<bool>{false});
  // The tile (frame rows 0 and 1, the bottom ones) is in the image.
  EXPECT_EQ(image.pixel(0, 3), (Bgra{1, 2, 3, 255}));
  // Tile corners are inclusive and frame rows count from the bottom, image rows from the top. In
  // this image of height 4, frame row 1 is image row 4 - 1 - 1 = 2, and {0, 0, 1, 1} fills columns
  // 0 and 1 of rows 2 and 3 only.
  EXPECT_EQ(image.pixel(1, 2), (Bgra{1, 2, 3, 255}));
  EXPECT_EQ(image.pixel(2, 3), (Bgra{0, 0, 0, 0}));
  EXPECT_EQ(image.pixel(0, 0), (Bgra{0, 0, 0, 0}));
}

TEST(ScriptedRenderer, FromItsOwnThreadPausesWhereTheScriptSays) {
  ScriptedRenderer renderer;
  renderer.reportOn(ScriptThread::Worker);
  renderer.status(kRenderRunning).pause().status(kRenderNothingToRender).status(kRenderFinished);
  RecordingRenderMonitor monitor;
  RenderImage image(4, 4);
  ASSERT_EQ(renderer.start(frameRequest(image), monitor), kRenderRunning);
  // The worker has to reach the pause before the statuses are read; otherwise the test would race
  // with it.
  ASSERT_TRUE(renderer.waitUntilPaused());
  EXPECT_EQ(monitor.statuses(), std::vector<int>{kRenderRunning});
  EXPECT_NE(renderer.reportingThread(), std::this_thread::get_id());
  renderer.resume();
  // Waits for the worker to end, so that the list below is complete.
  renderer.wait();
  EXPECT_EQ(monitor.statuses(), (std::vector<int>{kRenderRunning, kRenderNothingToRender, kRenderFinished}));
  // The outcome is the result told before the end: a closing kRenderFinished does not replace it.
  EXPECT_EQ(renderer.outcome(), kRenderNothingToRender);
  for (const RenderNotice& n : monitor.notices()) EXPECT_EQ(n.thread, renderer.reportingThread());
}

TEST(ScriptedRenderer, HonoursAStopWhenToldTo) {
  for (bool honour : {false, true}) {
    ScriptedRenderer renderer;
    renderer.stopWhenAsked(honour);
    renderer.status(kRenderRunning)
        .tile({0, 0, 0, 0}, Bgra{})
        .progress(kRenderPhaseRendering, 50, 2, 1, 0, 1)
        .tile({1, 0, 1, 0}, Bgra{})
        .progress(kRenderPhaseRendering, 100, 2, 2, 0, 1)
        .status(kRenderFinished);
    RecordingRenderMonitor monitor;
    // The monitor asks for a stop once it has one tile, and the renderer learns of it from the
    // answer to the next progress notice. When it honours that, the second tile is left out and
    // kRenderStopped and kRenderFinished follow; when it does not, both tiles go out and both
    // answers are merely recorded as true.
    monitor.stopAfterTiles = 1;
    RenderImage image(2, 1);
    renderer.start(frameRequest(image), monitor);
    if (honour) {
      EXPECT_EQ(monitor.count(RenderNotice::Tile), 1);
      EXPECT_EQ(monitor.statuses(), (std::vector<int>{kRenderRunning, kRenderStopped, kRenderFinished}));
      EXPECT_EQ(renderer.outcome(), kRenderStopped);
      EXPECT_EQ(renderer.progressAnswers(), std::vector<bool>{true});
    } else {
      EXPECT_EQ(monitor.count(RenderNotice::Tile), 2);
      EXPECT_EQ(monitor.statuses(), (std::vector<int>{kRenderRunning, kRenderFinished}));
      EXPECT_EQ(renderer.progressAnswers(), (std::vector<bool>{true, true}));
    }
  }
}

TEST(ScriptedRenderer, RequestStopFromAnotherThreadEndsTheScriptAtItsNextNotice) {
  ScriptedRenderer renderer;
  renderer.reportOn(ScriptThread::Worker);
  renderer.stopWhenAsked(true);
  renderer.status(kRenderRunning).pause().tile({0, 0, 0, 0}, Bgra{}).status(kRenderFinished);
  RecordingRenderMonitor monitor;
  RenderImage image(1, 1);
  renderer.start(frameRequest(image), monitor);
  ASSERT_TRUE(renderer.waitUntilPaused());
  // Asked for while the worker is held at the pause, so the stop is known before the tile's turn
  // comes. After resume the tile is not sent, but the closing statuses are.
  renderer.requestStop();
  renderer.resume();
  renderer.wait();
  EXPECT_EQ(monitor.count(RenderNotice::Tile), 0);
  EXPECT_EQ(monitor.statuses(), (std::vector<int>{kRenderRunning, kRenderStopped, kRenderFinished}));
}

TEST(ScriptedRenderer, RefusalReportsNothing) {
  ScriptedRenderer renderer;
  // The refusal is the return value of start and also the outcome. The script below it is not
  // played, yet the call still counts as a start.
  renderer.refuseWith(kRenderUnavailable);
  renderer.typicalRender({{0, 0, 1, 1}}, statistics(1, 1, 1, 1));
  RecordingRenderMonitor monitor;
  RenderImage image(2, 2);
  EXPECT_EQ(renderer.start(frameRequest(image), monitor), kRenderUnavailable);
  EXPECT_EQ(renderer.outcome(), kRenderUnavailable);
  EXPECT_TRUE(monitor.notices().empty());
  EXPECT_EQ(renderer.startCount(), 1);
}

TEST(ScriptedRenderer, TypicalRenderAndARegionSizedTarget) {
  ScriptedRenderer renderer;
  renderer.reportOn(ScriptThread::Worker);
  renderer.typicalRender({{2, 2, 3, 3}, {4, 2, 5, 3}}, statistics(2, 1, 1, 0.25f));
  RecordingRenderMonitor monitor;
  // The image has the size of the region, not of the frame: columns 2 to 5 and rows 2 to 3 make 4
  // by 2. The tiles keep frame coordinates, so the one starting at column 4 lands at column 2 of
  // the image.
  RenderImage part(4, 2);
  RenderRequest request;
  request.view.imageWidth = 10;
  request.view.imageHeight = 10;
  request.region = PixelRect{2, 2, 5, 3};
  request.target = part.target();
  renderer.start(std::move(request), monitor);
  // The script runs on the worker, so the notices and pixels are read only after it has ended.
  renderer.wait();
  EXPECT_EQ(monitor.count(RenderNotice::Tile), 2);
  EXPECT_EQ(monitor.count(RenderNotice::Progress), 2);
  EXPECT_EQ(monitor.statuses(), (std::vector<int>{kRenderRunning, kRenderFinished}));
  // The two tiles together cover the region, so no pixel may be left transparent.
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(part.pixel(x, y).a, 255) << x << "," << y;
  }
  // Two statuses, two tiles and two progress notices make six; the statistics are the seventh.
  EXPECT_EQ(renderer.noticesSent(), 7);
}
