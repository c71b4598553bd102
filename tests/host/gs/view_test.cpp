// Views of the graphics system: the camera copied from a viewport record, renders through the whole
// API into an image (lit and shadowed sides, crop windows, refusals), the scripted renderer behind
// the views, snapshots and their row orders, and the manager's failures.
#include <cmath>

#include "host/gs/raycast/render_camera.h"
#include "host/gs/view_camera.h"
#include "host/testkit/failures.h"
#include "host/testkit/render_engine_switch.h"
#include "host/testkit/scripted_renderer.h"
#include "hostapi/gs/graphics_kernel.h"
#include "hostapi/gs/gs_device.h"
#include "hostapi/gs/gs_manager.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/gs/render_settings_source.h"
#include "hostapi/gs/viewport_display.h"
#include "tests/host/gs/gsys_test_support.h"

using namespace GsysTest;

namespace {

// Drives the view, device, kernel and manager calls of the graphics system over a small lit scene
// and checks what comes back: camera values, pixels, notices and null results. The fixture builds
// the drawing and acquires a rendering kernel that the tests share. A view needs a viewport
// rectangle, a camera and something to draw before renderToImage accepts it; progress then reaches
// a monitor, with the ray caster from another thread, so tests wait for the end before reading
// pixels. A scripted renderer takes the ray caster's place where the timing or the reporting
// thread has to be known.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A 2 x 2 x 2 box on a ground slab, lit by a point light at (6, -6, 4): its front face (y = -1) is
// lit, its left face (x = -1) turned away; seen from the front left.
class GsysView : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    addBox({-10, -10, -0.1}, {10, 10, 0}, addMaterial(L"Ground", {200, 200, 200}));
    addBox({-1, -1, 0}, {1, 1, 2}, addMaterial(L"Red", {230, 80, 50}));
    addPointLight({6, -6, 4});
    lookFrom({-8, -10, 5});
    manager = nygsGetGsManager();
    ASSERT_NE(manager, nullptr);
    kernel = manager->acquireGraphicsKernel(NyGsKernelDescriptor::k3DGlarionRendering);
    ASSERT_NE(kernel, nullptr);
  }
  // The kernel can be null here: one test releases it early and clears the pointer, and releasing
  // null does nothing.
  void TearDown() override { manager->releaseGraphicsKernel(kernel); }

  // The view of a render job: for the viewport, its viewport set to the frame, model space added.
  NyGsView* viewportView() {
    NyGsView* view = manager->createViewportView(kernel, 2, nygsViewportId(2));
    EXPECT_NE(view, nullptr);
    view->setViewport(NyGsDCRect{0, 0, kWidth - 1, kHeight - 1});
    NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(drawing()->modelSpaceId(), NyDb::kForRead);
    EXPECT_TRUE(view->add(modelSpace.object(), manager->getDBModel(kernel)));
    return view;
  }

  // Where a point of the drawing lands: image column and row (from the top) of a frame-sized image.
  std::pair<int, int> imagePoint(NyGePoint3d point) {
    // The camera is worked out afresh from the viewport record, not asked of the view, so a pixel
    // check also fails when the view has copied its camera wrongly.
    NyDbObjectPointer<NyDbAbstractViewTableRecord> record(nygsViewportId(2), NyDb::kForRead);
    const Korb::Render::ViewParameters view =
        Korb::Gs::cameraOfViewRecord(*record.object()).parameters(kWidth, kHeight);
    double x = 0, y = 0;
    EXPECT_TRUE(Korb::Render::Camera::create(view, {}, 0)->project({point.x, point.y, point.z}, x, y));
    return {int(x), kHeight - 1 - int(y)};
  }

  // The mean of the 3 x 3 pixels round the point, which evens out differences between single
  // pixels. The point must land at least one pixel inside the frame, since the neighbours are not
  // clamped to it.
  double brightness(const Rivo::Image& image, NyGePoint3d point) {
    const auto [x, row] = imagePoint(point);
    double sum = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) sum += luminanceAt(image, x + dx, row + dy);
    }
    return sum / 9;
  }

  NyGsManager* manager = nullptr;
  NyGsGraphicsKernel* kernel = nullptr;
};

}  // namespace

TEST_F(GsysView, CopiesTheViewportsCameraAndReportsItsField) {
  NyGsView* view = manager->createViewportView(kernel, 2, nygsViewportId(2));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->viewportId(), nygsViewportId(2));
  EXPECT_TRUE(view->isPerspective());
  EXPECT_EQ(view->target(), NyGePoint3d(0, 0, 1));
  // The target plus the direction from it to the eye: (0, 0, 1) + (-8, -10, 5) = (-8, -10, 6).
  EXPECT_EQ(view->position(), NyGePoint3d(-8, -10, 6));
  const NyGeVector3d up = view->upVector();
  EXPECT_NEAR(up.dotProduct(NyGeVector3d(-8, -10, 5)), 0, 1e-9);  // square to the direction
  // The direction is 13.75 long and its level part 12.81, so an upright camera has an up vector
  // with z = 12.81 / 13.75, about 0.93.
  EXPECT_GT(up.z, 0.8);
  const double distance = NyGeVector3d(-8, -10, 5).length();
  EXPECT_NEAR(view->fieldWidth(), distance * 36 / 35, 1e-9);
  EXPECT_NEAR(view->fieldHeight(), distance * 24 / 35, 1e-9);

  // These values differ from the record's camera, so the refused call further down would show if
  // it had changed the view: the target would no longer be the origin.
  view->setView({0, -10, 0}, {0, 0, 0}, {0, 0, 1}, 4, 3, NyGsView::kParallel);
  EXPECT_FALSE(view->isPerspective());
  EXPECT_DOUBLE_EQ(view->fieldHeight(), 3);
  // A record that is not a view keeps the view as it was.
  EXPECT_FALSE(view->setViewFromViewport(drawing()->modelSpaceId()));
  EXPECT_EQ(view->target(), NyGePoint3d(0, 0, 0));
  EXPECT_EQ(manager->createViewportView(kernel, 2, drawing()->modelSpaceId()), nullptr);
}

TEST_F(GsysView, RendersTheDrawingLitFromTheLightsSideAndDarkerInShadow) {
  NyGsView* view = viewportView();
  auto image = makeImage(kWidth, kHeight);
  RecordingRenderMonitor monitor;
  ASSERT_TRUE(view->renderToImage(image.get(), nullptr, &monitor, {0, 0, kWidth - 1, kHeight - 1}));
  ASSERT_TRUE(waitForEnd(monitor));
  EXPECT_FALSE(view->isRendering());
  EXPECT_EQ(monitor.statuses(), (std::vector<int>{kRenderRunning, kRenderFinished}));
  EXPECT_NE(monitor.notices().front().thread, std::this_thread::get_id());

  const double front = brightness(*image, {0, -1, 1});         // faces the light
  const double side = brightness(*image, {-1, 0, 1});          // turned away from it
  // The line from here to the light passes x = -1 at y = -5.2, well in front of the box.
  const double lit = brightness(*image, {-3, -5, 0});          // ground in the light
  // The line from here to the light crosses x = -1 at y = 0.18 and z = 0.71, which is inside the
  // box's left face.
  const double shadowed = brightness(*image, {-2.5, 1.5, 0});  // ground behind the box
  EXPECT_GT(front, side + 40);
  EXPECT_GT(lit, shadowed + 40);
  // The box is red, the ground grey.
  const auto [fx, frow] = imagePoint({0, -1, 1});
  const Korb::Render::Bgra red = pixelAt(*image, fx, frow);
  EXPECT_GT(red.r, red.g + 60);
  EXPECT_EQ(red.a, 255);

  const auto notices = monitor.notices();  // a copy: walk one of them
  const auto stats = std::find_if(notices.begin(), notices.end(),
                                  [](const RenderNotice& n) { return n.kind == RenderNotice::Statistics; });
  ASSERT_NE(stats, notices.end());
  EXPECT_EQ(stats->statistics.geometryCount, 2u);
  EXPECT_EQ(stats->statistics.lightCount, 1u);
  EXPECT_EQ(stats->statistics.materialCount, 2u);
}

TEST_F(GsysView, ACropRenderFillsAnImageOfTheRectanglesSizeWithThoseFramePixels) {
  NyGsView* view = viewportView();
  auto whole = makeImage(kWidth, kHeight);
  RecordingRenderMonitor first;
  ASSERT_TRUE(view->renderToImage(whole.get(), nullptr, &first, {0, 0, kWidth - 1, kHeight - 1}));
  ASSERT_TRUE(waitForEnd(first));

  // The corners are inclusive: 99 - 40 + 1 = 60 columns and 69 - 30 + 1 = 40 rows, the size of the
  // image made next.
  const NyGsDCRect crop{40, 30, 99, 69};  // y up from the frame's bottom row
  auto part = makeImage(60, 40);
  RecordingRenderMonitor second;
  ASSERT_TRUE(view->renderToImage(part.get(), nullptr, &second, crop));
  ASSERT_TRUE(waitForEnd(second));
  for (int row = 0; row < 40; row += 7) {
    for (int x = 0; x < 60; x += 11) {
      // Row 0 of the part is the crop's top line, y = 69, which is row 119 - 69 = 50 of the whole
      // frame; row 39 is y = 30, row 89.
      const int frameRow = kHeight - 1 - (crop.y1 - row);
      // Exact equality, with no tolerance: a pixel has to come out the same whether it is drawn in
      // a crop or in the whole frame.
      EXPECT_EQ(pixelAt(*part, x, row), pixelAt(*whole, crop.x0 + x, frameRow)) << x << "," << row;
    }
  }
}

TEST_F(GsysView, RefusesWhatItCannotRenderAndTellsTheMonitorNothing) {
  NyGsView* view = viewportView();
  auto image = makeImage(kWidth, kHeight);
  RecordingRenderMonitor monitor;
  const NyGsDCRect frame{0, 0, kWidth - 1, kHeight - 1};
  // Null settings are accepted and stand for the default quality, so the null monitor is the cause
  // of this refusal.
  EXPECT_FALSE(view->renderToImage(image.get(), nullptr, nullptr, frame));
  EXPECT_FALSE(view->renderToImage(nullptr, nullptr, &monitor, frame));
  EXPECT_FALSE(view->renderToImage(image.get(), nullptr, &monitor, NyGsDCRect::emptyMarker()));
  // Columns 1 to 160 still make up the image's width of 160, but the frame ends at column 159.
  EXPECT_FALSE(
      view->renderToImage(image.get(), nullptr, &monitor, {1, 0, kWidth, kHeight - 1}));  // past the frame
  auto small = makeImage(10, 10);
  EXPECT_FALSE(view->renderToImage(small.get(), nullptr, &monitor, frame));  // not the rectangle's size
  NyGsView* empty = kernel->createView();
  empty->setViewport(frame);
  empty->setViewFromViewport(nygsViewportId(2));
  EXPECT_FALSE(empty->renderToImage(image.get(), nullptr, &monitor, frame));  // nothing to draw
  // A refusal is told by the return value alone, so a caller must not wait on the monitor after a
  // false.
  EXPECT_TRUE(monitor.notices().empty());
}

TEST_F(GsysView, TheScriptedRendererStandsBehindTheViewsWhileSwitchedIn) {
  auto scripted = std::make_shared<Korb::Testkit::ScriptedRenderer>();
  NyGsRenderStatistics statistics;
  statistics.geometryCount = 12;
  scripted->typicalRender({{0, 0, 9, 9}}, statistics);
  scripted->reportOn(Korb::Testkit::ScriptThread::Caller);
  RecordingRenderMonitor monitor;
  {
    const Korb::Testkit::RenderEngineSwitch use(scripted);
    NyGsView* view = viewportView();
    auto image = makeImage(kWidth, kHeight);
    // No waitForEnd follows: the script reports on the caller's thread, so both statuses have
    // arrived when the call returns.
    ASSERT_TRUE(view->renderToImage(image.get(), nullptr, &monitor, {0, 0, kWidth - 1, kHeight - 1}));
  }
  // On the calling thread, inside the call.
  EXPECT_EQ(monitor.statuses(), (std::vector<int>{kRenderRunning, kRenderFinished}));
  EXPECT_EQ(monitor.notices().front().thread, std::this_thread::get_id());
  EXPECT_EQ(scripted->startCount(), 1);

  // Switched out, a new view renders with the ray caster again.
  NyGsView* view = viewportView();
  auto image = makeImage(kWidth, kHeight);
  RecordingRenderMonitor real;
  ASSERT_TRUE(view->renderToImage(image.get(), nullptr, &real, {0, 0, kWidth - 1, kHeight - 1}));
  ASSERT_TRUE(waitForEnd(real));
  EXPECT_EQ(scripted->startCount(), 1);
}

TEST_F(GsysView, ReleasingTheKernelWaitsForTheLastNoticeOfARenderStillRunning) {
  auto scripted = std::make_shared<Korb::Testkit::ScriptedRenderer>();
  // The pause between the two statuses holds the render open, so the checks below meet it in a
  // known state.
  scripted->status(kRenderRunning).pause().status(kRenderFinished);
  scripted->reportOn(Korb::Testkit::ScriptThread::Worker);
  scripted->stopWhenAsked(true);
  const Korb::Testkit::RenderEngineSwitch use(scripted);
  NyGsView* view = viewportView();
  auto image = makeImage(kWidth, kHeight);
  RecordingRenderMonitor monitor;
  ASSERT_TRUE(view->renderToImage(image.get(), nullptr, &monitor, {0, 0, kWidth - 1, kHeight - 1}));
  // Without this wait, isRendering could be asked before the worker had reached the pause.
  ASSERT_TRUE(scripted->waitUntilPaused());
  EXPECT_TRUE(view->isRendering());
  // Let go before the release, so the worker can reach its last status while the release waits for
  // it.
  scripted->resume();
  manager->releaseGraphicsKernel(kernel);  // waits for the render's last notice
  // Keeps TearDown from releasing the same kernel twice.
  kernel = nullptr;
  // Calling back() on an empty list is undefined, so a missing status ends the test here. There is
  // no waitForEnd on purpose of the check: the release alone has to have waited.
  ASSERT_FALSE(monitor.statuses().empty());
  EXPECT_EQ(monitor.statuses().back(), kRenderFinished);
}

TEST_F(GsysView, SnapshotsOfTheViewAreTopDownAndOfTheDeviceBottomUp) {
  NyGsDevice* device = manager->createOffScreenDevice(kernel);
  ASSERT_NE(device, nullptr);
  device->setBackgroundMode(0);
  device->setDeviceRenderer(NyGsDevice::kDefault);
  device->onSize(kWidth, kHeight);
  NyGsView* view = kernel->createView();
  ASSERT_TRUE(device->add(view));
  EXPECT_FALSE(device->add(view));
  EXPECT_EQ(view->device(), device);
  // The corners are fractions of the device: (0, 0) to (1, 1) covers it whole, which in inclusive
  // pixels is 0 to 159 and 0 to 119.
  view->setViewport(NyGePoint2d(0, 0), NyGePoint2d(1, 1));
  EXPECT_EQ(view->viewportPixels(), (NyGsDCRect{0, 0, kWidth - 1, kHeight - 1}));
  view->setViewFromViewport(nygsViewportId(2));
  NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(drawing()->modelSpaceId(), NyDb::kForRead);
  ASSERT_TRUE(view->add(modelSpace.object(), nullptr));
  modelSpace.close();

  auto topDown = makeImage(kWidth, kHeight);
  auto bottomUp = makeImage(kWidth, kHeight);
  ASSERT_TRUE(view->getSnapShot(topDown.get(), {0, 0}));
  ASSERT_TRUE(device->getSnapShot(bottomUp.get(), {0, 0}));
  for (int row = 0; row < kHeight; row += 13) {
    for (int x = 0; x < kWidth; x += 17) {
      // Row 0 of the device's snapshot is the bottom line of the picture, row 119 of the view's.
      EXPECT_EQ(pixelAt(*bottomUp, x, row), pixelAt(*topDown, x, kHeight - 1 - row)) << x << "," << row;
    }
  }
  // The snapshot shows the drawing: the red box where its front face lands.
  const auto [fx, frow] = imagePoint({0, -1, 1});
  EXPECT_GT(pixelAt(*topDown, fx, frow).r, pixelAt(*topDown, fx, frow).g + 40);

  // Erasing detaches the view but leaves it alive, so it can still be asked for its device and is
  // then deleted through the kernel.
  EXPECT_TRUE(device->erase(view));
  EXPECT_EQ(view->device(), nullptr);
  kernel->deleteView(view);
  EXPECT_EQ(device->viewCount(), 0);
}

namespace {

// A render settings object of the kind the drawing's render presets are.
class QualitySettings final : public NyDbObject, public NyGsRenderSettingsSource {
 public:
  explicit QualitySettings(NyGsRenderQuality quality) : quality_(quality) {}
  NyGsRenderQuality renderQuality() const override { return quality_; }

 private:
  NyGsRenderQuality quality_;
};

// Takes the number from the first progress notice, and gives -1 when none came, which matches no
// expected count.
int samplesPerPixel(const RecordingRenderMonitor& monitor) {
  for (const RenderNotice& notice : monitor.notices()) {
    if (notice.kind == RenderNotice::Progress) return notice.e;
  }
  return -1;
}

}  // namespace

TEST_F(GsysView, TheSettingsQualitySetsTheSamplesPerPixel) {
  // Levels 1 and 10 come to 1 and 16 samples, and the default level 5, checked after the loop, to
  // 4; a time of 30 comes to 36.
  struct Case {
    NyGsRenderQuality quality;
    int samples;
  } cases[] = {
      {{NyGsRenderQuality::kByLevel, 1, 0}, 1},
      {{NyGsRenderQuality::kByLevel, 10, 0}, 16},
      {{NyGsRenderQuality::kByTime, 1, 30}, 36},
  };
  NyGsView* view = viewportView();
  for (const Case& c : cases) {
    QualitySettings settings(c.quality);
    RecordingRenderMonitor monitor;
    auto crop = makeImage(32, 32);
    ASSERT_TRUE(view->renderToImage(crop.get(), &settings, &monitor, {0, 0, 31, 31}));
    ASSERT_TRUE(waitForEnd(monitor));
    EXPECT_EQ(samplesPerPixel(monitor), c.samples);
  }
  // Without settings: the default quality, level 5.
  RecordingRenderMonitor monitor;
  auto crop = makeImage(32, 32);
  ASSERT_TRUE(view->renderToImage(crop.get(), nullptr, &monitor, {0, 0, 31, 31}));
  ASSERT_TRUE(waitForEnd(monitor));
  EXPECT_EQ(samplesPerPixel(monitor), 4);
}

TEST_F(GsysView, WithoutManagerOrKernelTheCallerGetsNull) {
  // The 1 makes a single call fail: the next one gives null and the one after it works again.
  Korb::Testkit::failOperation(L"nygsGetGsManager", 1);
  EXPECT_EQ(nygsGetGsManager(), nullptr);
  EXPECT_NE(nygsGetGsManager(), nullptr);
  Korb::Testkit::failOperation(L"acquireGraphicsKernel", 1);
  EXPECT_EQ(manager->acquireGraphicsKernel(NyGsKernelDescriptor::k3DGlarionRendering), nullptr);
  EXPECT_EQ(manager->createOffScreenDevice(nullptr), nullptr);
  EXPECT_EQ(manager->createViewportView(nullptr, 2, nygsViewportId(2)), nullptr);
  EXPECT_EQ(manager->getDBModel(nullptr), nullptr);
  manager->releaseGraphicsKernel(nullptr);  // nothing happens
  // A second kernel beside the fixture's. TearDown does not know of it, so the test releases it
  // itself.
  NyGsGraphicsKernel* drawingKernel = manager->acquireGraphicsKernel(NyGsKernelDescriptor::k3DDrawing);
  ASSERT_NE(drawingKernel, nullptr);
  EXPECT_TRUE(drawingKernel->descriptor() == NyGsKernelDescriptor::k3DDrawing);
  EXPECT_FALSE(kernel->descriptor() == NyGsKernelDescriptor::k3DDrawing);
  manager->releaseGraphicsKernel(drawingKernel);
}
