// The example drawing rendered through the graphics system's view, as a render job renders it: the
// scene read from the drawing on the calling thread, then the ray caster on every core, at 1280 x 720
// and level 5. Beside it, the reading of the scene alone, the share of the render the view adds to
// the ray caster's work.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/gs/drawing_scene.h"
#include "host/gs/view_camera.h"
#include "host/tools/courtyard_drawing.h"
#include "hostapi/gs/graphics_kernel.h"
#include "hostapi/gs/gs_manager.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/gs/render_progress_monitor.h"
#include "hostapi/img/image_services.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class EndMonitor final : public NyGsRenderProgressMonitor {
 public:
  bool onRenderProgress(int, float, int, int, float, int) override { return false; }
  void onRenderTile(int, int, int, int, const unsigned char*) override {}
  void onRenderStatusChanged(int status) override {
    if (status == kRenderFinished) ended.store(true);
  }
  void onRenderStatistics(const NyGsRenderStatistics*) override {}
  std::atomic<bool> ended{false};
};

std::unique_ptr<NyDbDatabase> courtyard() {
  NyDbLight::desc();
  NyDbSun::desc();
  NyDbGradientBackground::desc();
  return Korb::Examples::buildCourtyardDrawing();
}

void renderThroughView(benchmark::State& state) {
  const std::unique_ptr<NyDbDatabase> drawing = courtyard();
  NyGsManager* manager = nygsGetGsManager();
  NyGsGraphicsKernel* kernel = manager->acquireGraphicsKernel(NyGsKernelDescriptor::k3DGlarionRendering);
  NyGsView* view = manager->createViewportView(kernel, 2, drawing->currentViewportTableRecordId());
  view->setViewport(NyGsDCRect{0, 0, kWidth - 1, kHeight - 1});
  NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(drawing->modelSpaceId(), NyDb::kForRead);
  view->add(modelSpace.object(), manager->getDBModel(kernel));
  modelSpace.close();
  auto pixels = std::make_unique<std::uint8_t[]>(size_t(kWidth) * 4 * kHeight);
  std::unique_ptr<Rivo::Image> image =
      getImageServices()->createImage(std::move(pixels), kWidth, kHeight, size_t(kWidth) * 4, false);
  for (auto _ : state) {
    EndMonitor monitor;
    if (!view->renderToImage(image.get(), nullptr, &monitor, {0, 0, kWidth - 1, kHeight - 1})) {
      state.SkipWithError("the render did not start");
      break;
    }
    while (!monitor.ended.load()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    while (view->isRendering()) std::this_thread::yield();
  }
  manager->releaseGraphicsKernel(kernel);
}

void readSceneFromDrawing(benchmark::State& state) {
  const std::unique_ptr<NyDbDatabase> drawing = courtyard();
  NyDbObjectPointer<NyDbViewportTableRecord> viewport(drawing->currentViewportTableRecordId(),
                                                      NyDb::kForRead);
  const Korb::Render::ViewParameters parameters =
      Korb::Gs::cameraOfViewRecord(*viewport.object()).parameters(kWidth, kHeight);
  viewport.close();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Korb::Gs::buildDrawingScene(
        {{drawing->modelSpaceId()}, drawing->currentViewportTableRecordId(), parameters, true}));
  }
}

}  // namespace

BENCHMARK(renderThroughView)
    ->Name("CourtyardDrawingThroughView1280x720")
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(readSceneFromDrawing)->Name("CourtyardSceneFromDrawing")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
