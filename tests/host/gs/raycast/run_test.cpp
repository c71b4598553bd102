// How a render of the ray caster runs: its notices, their threads and order, stopping, refusals and
// reproducible pixels.
#include <gtest/gtest.h>

#include <climits>
#include <condition_variable>

#include "host/testkit/render_test_scenes.h"
#include "tests/host/gs/raycast/render_test_support.h"

using namespace RenderTest;
using Korb::Testkit::boxOnGroundScene;
using Korb::Testkit::boxOnGroundView;

namespace {

// Runs whole renders of a small scene and checks what the monitor is told, from which threads and
// in what order. A start either refuses the request with a status and sends no notices, or hands
// the work to worker threads that report one notice at a time: running, preparing, tiles each with
// their progress, statistics, finished. A stop can come from the monitor's answers, from
// requestStop or from destroying the renderer. The request's image and the monitor must outlive
// the run, since workers use both until they are joined.
RenderRequest smallRequest(int threads = 4) {
  RenderRequest request;
  request.scene = boxOnGroundScene();
  request.view = boxOnGroundView(96, 64);
  request.settings.level = 1;
  request.settings.threadCount = threads;
  request.settings.tileSide = 16;  // 6 x 4 tiles
  return request;
}

// 96 / 16 = 6 columns times 64 / 16 = 4 rows; it must follow the sizes in smallRequest.
constexpr int kTiles = 24;

}  // namespace

TEST(RendererRun, NoticesComeInOrderOneAtATime) {
  RecordingRenderMonitor monitor;
  const Rendered out = render(smallRequest(), monitor);
  ASSERT_EQ(out.outcome, kRenderFinished);
  const std::vector<RenderNotice> notices = monitor.notices();
  // Running, preparing, statistics and finished are the least a run sends; the check also guards
  // the fixed indices below.
  ASSERT_GE(notices.size(), 4u);
  EXPECT_FALSE(monitor.overlapped());
  EXPECT_FALSE(monitor.nullTilePixels());

  EXPECT_EQ(notices.front().kind, RenderNotice::Status);
  EXPECT_EQ(notices.front().status, kRenderRunning);
  EXPECT_EQ(notices[1].kind, RenderNotice::Progress);
  EXPECT_EQ(notices[1].phase, kRenderPhasePreparing);
  EXPECT_EQ(monitor.statuses(), (std::vector<int>{kRenderRunning, kRenderFinished}));
  // Statistics come right before the closing status, after the last tile.
  EXPECT_EQ(notices[notices.size() - 2].kind, RenderNotice::Statistics);
  EXPECT_EQ(monitor.count(RenderNotice::Tile), kTiles);

  // Starts below zero so that a first progress with c = 0 passes.
  int lastC = -1;
  for (size_t i = 0; i < notices.size(); ++i) {
    const RenderNotice& n = notices[i];
    if (n.kind == RenderNotice::Tile) {
      // Each tile is followed by the progress that counts it.
      ASSERT_LT(i + 1, notices.size());
      EXPECT_EQ(notices[i + 1].kind, RenderNotice::Progress);
      EXPECT_EQ(notices[i + 1].phase, kRenderPhaseRendering);
    }
    if (n.kind != RenderNotice::Progress) continue;
    EXPECT_EQ(n.b, kTiles);
    // Equal counts are allowed, as progress may be reported without a new tile.
    EXPECT_GE(n.c, lastC);
    // For example, c = 6 of 24 tiles must come with a = 25.
    EXPECT_FLOAT_EQ(n.a, 100.0f * float(n.c) / kTiles);
    EXPECT_EQ(n.e, 1);
    lastC = n.c;
  }
  EXPECT_EQ(lastC, kTiles);
}

TEST(RendererRun, StatisticsCountTheScene) {
  RecordingRenderMonitor monitor;
  // An uncommon thread count, so that the statistics below cannot match by way of the default of
  // smallRequest.
  RenderRequest request = smallRequest(3);
  request.scene.sun.on = true;
  request.scene.meshes.push_back(Mesh{});  // gives no triangle: not counted
  render(std::move(request), monitor);
  const std::vector<RenderNotice> notices = monitor.notices();
  const auto statistics = std::find_if(notices.begin(), notices.end(), [](const RenderNotice& n) {
    return n.kind == RenderNotice::Statistics;
  });
  ASSERT_NE(statistics, notices.end());
  EXPECT_EQ(statistics->statistics.geometryCount, 2u);
  EXPECT_EQ(statistics->statistics.lightCount, 2u);  // the point light and the sun
  EXPECT_EQ(statistics->statistics.materialCount, 2u);
  // 12 triangles for the box's six faces and 2 for the ground.
  EXPECT_EQ(statistics->statistics.triangleCount, 14u);
  EXPECT_EQ(statistics->statistics.threadCount, 3u);
  EXPECT_GT(statistics->statistics.renderSeconds, 0.0f);
  EXPECT_EQ(monitor.count(RenderNotice::Statistics), 1);
}

TEST(RendererRun, NoticesComeFromWorkerThreads) {
  RecordingRenderMonitor monitor;
  render(smallRequest(), monitor);
  const std::thread::id testThread = std::this_thread::get_id();
  // This includes the very first status, so a monitor must be ready for calls from other threads
  // before it is passed to start.
  for (const RenderNotice& n : monitor.notices()) EXPECT_NE(n.thread, testThread);
}

TEST(RendererRun, ProgressAnswerStopsBeforeTheNextTile) {
  RecordingRenderMonitor monitor;
  monitor.stopAfterTiles = 3;
  const Rendered out = render(smallRequest(2), monitor);
  EXPECT_EQ(out.outcome, kRenderStopped);
  // Finished closes the statuses even after a stop, so the last status alone does not tell whether
  // the image is complete; the outcome does.
  EXPECT_EQ(monitor.statuses(), (std::vector<int>{kRenderRunning, kRenderStopped, kRenderFinished}));
  // Each of the two workers may finish the tile it had taken.
  EXPECT_GE(monitor.count(RenderNotice::Tile), 3);
  // The stop is asked at the third tile, when the other worker can have at most one more in hand:
  // 3 + 1 = 4.
  EXPECT_LE(monitor.count(RenderNotice::Tile), 4);
  // A stopped run still reports its statistics.
  EXPECT_EQ(monitor.count(RenderNotice::Statistics), 1);
}

TEST(RendererRun, StopAskedBeforeTheFirstTileRendersNothing) {
  RecordingRenderMonitor monitor;
  monitor.stopAfterTiles = 0;
  RenderImage image(96, 64);
  RenderRequest request = smallRequest();
  request.target = image.target();
  Renderer renderer;
  EXPECT_EQ(renderAndWait(renderer, std::move(request), monitor), kRenderStopped);
  EXPECT_EQ(monitor.count(RenderNotice::Tile), 0);
  // A new image is all zeros, and rendered background has alpha 255, so a zero pixel shows that
  // nothing was written.
  EXPECT_EQ(image.pixel(0, 0), (Bgra{0, 0, 0, 0}));
}

namespace {

// Holds the first tile notice until the test has asked the renderer to stop.
class HoldingMonitor : public RecordingRenderMonitor {
 public:
  void onRenderTile(int x0, int y0, int x1, int y1, const unsigned char* pixels) override {
    // Recorded before reached is set, so the test finds this tile in the monitor once it wakes up.
    RecordingRenderMonitor::onRenderTile(x0, y0, x1, y1, pixels);
    std::unique_lock lock(mutex);
    reached = true;
    changed.notify_all();
    // Waiting frees the mutex, which lets the test set released. The condition is checked first,
    // so tiles after the release pass straight through.
    changed.wait(lock, [&] { return released; });
  }
  std::mutex mutex;
  std::condition_variable changed;
  // Both flags are read and written only with the mutex held.
  bool reached = false;
  bool released = false;
};

}  // namespace

TEST(RendererRun, RequestStopEndsARunningRender) {
  HoldingMonitor monitor;
  RenderImage image(96, 64);
  // One worker, so while it is held in the first tile's notice no other tile can be rendered.
  RenderRequest request = smallRequest(1);
  request.target = image.target();
  // Declared after the monitor and the image, so it is destroyed before them and its workers never
  // outlive what they use.
  Renderer renderer;
  ASSERT_EQ(renderer.start(std::move(request), monitor), kRenderRunning);
  EXPECT_EQ(renderer.outcome(), kRenderRunning);
  {
    std::unique_lock lock(monitor.mutex);
    monitor.changed.wait(lock, [&] { return monitor.reached; });
  }
  // A second render while this one runs is refused.
  RenderRequest second = smallRequest(1);
  RenderImage other(96, 64);
  second.target = other.target();
  RecordingRenderMonitor otherMonitor;
  // The refusal is returned at once and the running render carries on; the second monitor hears
  // nothing.
  EXPECT_EQ(renderer.start(std::move(second), otherMonitor), kRenderUnavailable);
  EXPECT_TRUE(otherMonitor.notices().empty());

  // The stop has to come before the release, or the worker could take another tile and the count
  // of 1 below would fail.
  renderer.requestStop();
  {
    const std::lock_guard lock(monitor.mutex);
    // Set under the lock so that the worker cannot miss it between checking the condition and
    // going to sleep.
    monitor.released = true;
  }
  monitor.changed.notify_all();
  renderer.wait();
  EXPECT_EQ(renderer.outcome(), kRenderStopped);
  EXPECT_EQ(monitor.count(RenderNotice::Tile), 1);
  EXPECT_EQ(monitor.statuses(), (std::vector<int>{kRenderRunning, kRenderStopped, kRenderFinished}));
}

TEST(RendererRun, DestroyingTheRendererStopsAndJoinsIt) {
  HoldingMonitor monitor;
  RenderImage image(96, 64);
  RenderRequest request = smallRequest(2);
  request.target = image.target();
  {
    Renderer renderer;
    ASSERT_EQ(renderer.start(std::move(request), monitor), kRenderRunning);
    {
      std::unique_lock lock(monitor.mutex);
      monitor.changed.wait(lock, [&] { return monitor.reached; });
      // The worker must be released before the block ends: the destructor joins it and would
      // otherwise wait for ever.
      monitor.released = true;
    }
    monitor.changed.notify_all();
  }
  // Only the last status is checked, because the destructor must not return before it was sent.
  // How many tiles were done by then depends on timing.
  EXPECT_EQ(monitor.statuses().back(), kRenderFinished);
}

TEST(RendererRun, WithoutTileNoticesProgressStillCountsTiles) {
  RecordingRenderMonitor monitor;
  monitor.tilesWanted = false;
  render(smallRequest(), monitor);
  EXPECT_EQ(monitor.count(RenderNotice::Tile), 0);
  // The last three notices are progress, statistics and finished, so size - 3 is the final
  // progress.
  EXPECT_EQ(monitor.notices()[monitor.notices().size() - 3].c, kTiles);
}

TEST(RendererRun, SamePixelsWhateverTheThreadsAndRuns) {
  RenderRequest a = smallRequest(1);
  // More than one sample is needed here: a single sample sits in the middle of its pixel without
  // jitter, and the seed at the end would change nothing.
  a.settings.level = 7;  // 9 jittered samples
  RenderRequest b = smallRequest(5);
  b.settings.level = 7;
  RenderRequest c = smallRequest(5);
  c.settings.level = 7;
  const Rendered one = render(std::move(a));
  const Rendered five = render(std::move(b));
  const Rendered again = render(std::move(c));
  // Workers take tiles in an order that varies from run to run, so equal bytes mean that no pixel
  // depends on who drew it or when.
  EXPECT_TRUE(samePixels(one.image, five.image));
  EXPECT_TRUE(samePixels(five.image, again.image));

  RenderRequest seeded = smallRequest(5);
  seeded.settings.level = 7;
  seeded.settings.seed = 99;
  EXPECT_FALSE(samePixels(render(std::move(seeded)).image, one.image));
}

TEST(RendererRun, QualitySetsTheSamplesPerPixel) {
  struct Case {
    int level;
    bool byTime;
    int minutes;
    int samples;
  };
  // The samples are the square of the grid side: level 5 gives 2 x 2 = 4, and 60 minutes give 6 x
  // 6 = 36. The timed cases keep level 0, which by itself would give 1, so they show that the
  // level is ignored.
  for (const Case& c : {Case{1, false, 0, 1}, Case{5, false, 0, 4}, Case{10, false, 0, 16},
                        Case{50, false, 0, 64}, Case{0, true, 10, 16}, Case{0, true, 60, 36}}) {
    RecordingRenderMonitor monitor;
    RenderRequest request = smallRequest();
    // 16 x 16 pixels are a single tile, which keeps the cases with many samples short.
    request.view.imageWidth = 16;
    request.view.imageHeight = 16;
    request.settings.level = c.level;
    request.settings.byTime = c.byTime;
    request.settings.minutes = c.minutes;
    render(std::move(request), monitor);
    // Notice 1 is the preparing progress, so the number is known before any tile is drawn.
    EXPECT_EQ(monitor.notices()[1].e, c.samples) << "level " << c.level << " minutes " << c.minutes;
  }
}

TEST(RendererRun, EmptySceneIsNothingToRender) {
  for (bool degenerate : {false, true}) {
    RecordingRenderMonitor monitor;
    RenderRequest request = smallRequest();
    request.scene.meshes.clear();
    if (degenerate) {
      Mesh flat;
      // All three points lie on one line, so there are vertices and a triangle but nothing a ray
      // could hit.
      flat.vertices = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};  // a triangle without area
      flat.triangles = {{0, 1, 2}};
      request.scene.meshes.push_back(flat);
    }
    RenderImage image(96, 64);
    request.target = image.target();
    Renderer renderer;
    EXPECT_EQ(renderer.start(std::move(request), monitor), kRenderNothingToRender);
    EXPECT_EQ(renderer.outcome(), kRenderNothingToRender);
    // Waiting after a refused start must return, although no worker ever ran.
    renderer.wait();
    EXPECT_TRUE(monitor.notices().empty());
  }
}

TEST(RendererRun, RequestsThatCannotBeRenderedAreRefused) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*spoil)(RenderRequest&);
    int status;
  };
  // Each case breaks one thing in a request that is otherwise valid. The frames that are too large
  // still carry the 96 x 64 target, whose mismatch alone would give kRenderNothingToRender, so the
  // size limit has to be checked first.
  const Case cases[] = {
      {"vertex index", [](RenderRequest& r) { r.scene.meshes[1].triangles[0][1] = 8; },
       kRenderNothingToRender},
      {"vertex NaN", [](RenderRequest& r) { r.scene.meshes[1].vertices[3].y = NAN; }, kRenderNothingToRender},
      {"material", [](RenderRequest& r) { r.scene.meshes[1].material = 2; }, kRenderNothingToRender},
      {"triangle materials", [](RenderRequest& r) { r.scene.meshes[1].triangleMaterials = {0}; },
       kRenderNothingToRender},
      {"uvs",
       [](RenderRequest& r) {
         // One UV for a mesh with more vertices: the list must be empty or match them.
         r.scene.meshes[1].uvs = {{0, 0}};
       },
       kRenderNothingToRender},
      {"texture", [](RenderRequest& r) { r.scene.materials[0].diffuseMap = std::make_shared<Texture>(); },
       kRenderNothingToRender},
      {"light", [](RenderRequest& r) { r.scene.lights[0].position.x = INFINITY; }, kRenderNothingToRender},
      {"sun",
       [](RenderRequest& r) {
         r.scene.sun = {true, {0, 0, 0}, {1, 1, 1}, 1, true};
       },
       kRenderNothingToRender},
      {"view direction",
       [](RenderRequest& r) {
         // A zero vector cannot be normalised, so the view would have no forward axis.
         r.view.viewDirection = {0, 0, 0};
       },
       kRenderNothingToRender},
      {"no lens, no field", [](RenderRequest& r) { r.view.lensLength = 0; }, kRenderNothingToRender},
      {"region outside",
       [](RenderRequest& r) {
         // The frame's last column is 95, so the region starts inside and ends outside.
         r.region = PixelRect{90, 0, 100, 10};
       },
       kRenderNothingToRender},
      {"empty marker region",
       [](RenderRequest& r) {
         // The limits are reversed, which marks an empty region; computing its width in 32 bits
         // would overflow.
         r.region = PixelRect{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
       },
       kRenderNothingToRender},
      {"target size", [](RenderRequest& r) { r.target.width = 50; }, kRenderNothingToRender},
      {"no target", [](RenderRequest& r) { r.target = {}; }, kRenderNothingToRender},
      {"no image", [](RenderRequest& r) { r.view.imageWidth = 0; }, kRenderNothingToRender},
      {"frame too large", [](RenderRequest& r) { r.view.imageWidth = r.view.imageHeight = 100000; },
       kRenderSoftOutOfMemory},
      {"frame past 1 GiB", [](RenderRequest& r) { r.view.imageWidth = r.view.imageHeight = 32768; },
       kRenderSoftOutOfMemory},
      {"frame of int limits", [](RenderRequest& r) { r.view.imageWidth = r.view.imageHeight = INT_MAX; },
       kRenderSoftOutOfMemory},
  };
  for (const Case& c : cases) {
    RecordingRenderMonitor monitor;
    RenderImage image(96, 64);
    RenderRequest request = smallRequest();
    // Set before spoil runs, so that the target cases have a valid target to break.
    request.target = image.target();
    c.spoil(request);
    Renderer renderer;
    EXPECT_EQ(renderer.start(std::move(request), monitor), c.status) << c.what;
    EXPECT_TRUE(monitor.notices().empty()) << c.what;
  }
}

TEST(RendererRun, ImagesPastTheLimitAreNotAllocated) {
  EXPECT_TRUE(RenderImage(100000, 100000).empty());
  // At 4 bytes per pixel this size exceeds a signed 64-bit number, so the limit must hold without
  // the product wrapping round to something small.
  EXPECT_TRUE(RenderImage(INT_MAX, INT_MAX).empty());
  EXPECT_TRUE(RenderImage(-5, 10).empty());
  EXPECT_FALSE(imageSizeAllowed(32768, 32768));  // 4 GiB
  // 16384 * 16384 * 4 is exactly 1 GiB, so the limit itself is still allowed.
  EXPECT_TRUE(imageSizeAllowed(16384, 16384));   // 1 GiB
  const RenderImage image(7, 3);
  ASSERT_FALSE(image.empty());
  // 7 pixels of 4 bytes, with no padding at the end of a row; two rows are therefore 56 bytes
  // apart.
  EXPECT_EQ(image.stride(), 28);
  EXPECT_EQ(image.row(2) - image.row(0), 56);
  EXPECT_EQ(image.pixel(6, 2), (Bgra{0, 0, 0, 0}));
}
