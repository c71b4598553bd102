#pragma once
// The benchmarks' render of a drawing's current viewport through the graphics system's view, timed
// from the start of each render to its end.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/gs/graphics_kernel.h"
#include "hostapi/gs/gs_manager.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/gs/render_progress_monitor.h"
#include "hostapi/img/image_services.h"

namespace Korb::Bench {

// Says when the render has ended; the view calls it from its render thread.
class RenderEndMonitor final : public NyGsRenderProgressMonitor {
 public:
  bool onRenderProgress(int, float, int, int, float, int) override { return false; }
  void onRenderTile(int, int, int, int, const unsigned char*) override {}
  void onRenderStatusChanged(int status) override {
    if (status == kRenderFinished) ended.store(true);
  }
  void onRenderStatistics(const NyGsRenderStatistics*) override {}
  std::atomic<bool> ended{false};
};

// Renders the drawing's model space, seen from its current viewport, into one image once per
// iteration of the state.
inline void renderThroughViewEachIteration(benchmark::State& state, NyDbDatabase& drawing, int width,
                                           int height) {
  NyGsManager* manager = nygsGetGsManager();
  NyGsGraphicsKernel* kernel = manager->acquireGraphicsKernel(NyGsKernelDescriptor::k3DGlarionRendering);
  NyGsView* view = manager->createViewportView(kernel, 2, drawing.currentViewportTableRecordId());
  view->setViewport(NyGsDCRect{0, 0, width - 1, height - 1});
  NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(drawing.modelSpaceId(), NyDb::kForRead);
  view->add(modelSpace.object(), manager->getDBModel(kernel));
  modelSpace.close();
  auto pixels = std::make_unique<std::uint8_t[]>(size_t(width) * 4 * height);
  std::unique_ptr<Rivo::Image> image =
      getImageServices()->createImage(std::move(pixels), width, height, size_t(width) * 4, false);
  for (auto _ : state) {
    RenderEndMonitor monitor;
    if (!view->renderToImage(image.get(), nullptr, &monitor, {0, 0, width - 1, height - 1})) {
      state.SkipWithError("the render did not start");
      break;
    }
    while (!monitor.ended.load()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    while (view->isRendering()) std::this_thread::yield();
  }
  manager->releaseGraphicsKernel(kernel);
}

}  // namespace Korb::Bench
