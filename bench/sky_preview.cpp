// The sun & sky preview of 290 x 145 pixels at the preset "Low": through the preview (bind, set-up,
// render, hand-off to the control) against the same off-screen render through the graphics system
// alone (kernel, device, view, the same camera, background and settings), side by side; the ratio
// of their medians is the preview's cost (goal: at most 1.2). Then a rebuild while a larger render
// runs: the time from the abort to the new render's start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "host/gs/render_engine_factory.h"
#include "host/testkit/host_session.h"
#include "host/testkit/render_engine_switch.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/gs/graphics_kernel.h"
#include "hostapi/gs/gs_device.h"
#include "hostapi/gs/gs_manager.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/img/image_services.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "lighting/background/background_preview_by_gs.h"
#include "lighting/background/scene_db_functions.h"
#include "lighting/background/sky_bg_preview_srv.h"
#include "lighting/background/sun_sky_preview_render_monitor.h"
#include "lighting/background/sun_sky_preview_setting_helper.h"
#include "render/doc_render_context.h"
#include "render/render_preset_manager.h"
#include "render/render_service.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr unsigned kWidth = 290;
constexpr unsigned kHeight = 145;

// Set up once per benchmark, outside the timed loop. The destructor body runs before the members
// go, so the window and the preview service are taken down while the session still exists; session
// is declared first and is therefore destroyed last.
struct PreviewHost {
  PreviewHost() {
    session.loadModule(L"NySceneOE.dbx");
    window.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, int(kWidth), int(kHeight)}, nullptr,
                    0);
    sky = previewServiceSky();
  }
  ~PreviewHost() {
    window.DestroyWindow();
    NySkyBgPreviewSrv::destroy();
  }
  Korb::Testkit::HostSession session;
  CWnd window;
  NyDbObjectId sky;
};

// Two steps in a fixed order: poll the monitor every 50 microseconds until it reads
// kRenderFinished, then dispatch queued messages until AfxPumpMessage returns false. Nothing is
// pumped while the render runs, so call it only after a render has been started.
void waitAndPump(const NySunSkyPreviewRenderMonitor& monitor) {
  while (monitor.status() != kRenderFinished) std::this_thread::sleep_for(std::chrono::microseconds(50));
  while (AfxPumpMessage()) {
  }
}

// Each iteration makes a new preview control, so creation, binding and rendering are all timed,
// while the host window and the sky are reused.
void throughThePreview(benchmark::State& state) {
  PreviewHost host;
  for (auto _ : state) {
    NyBackgroundPreviewByGs preview(kWidth, kHeight);
    preview.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, int(kWidth), int(kHeight)}, &host.window,
                   kPreviewControlId);
    preview.setBackgroundId(host.sky);
    if (!preview.rebuildPreview()) state.SkipWithError("the preview did not render");
    waitAndPump(*preview.graphics().monitor());
    benchmark::DoNotOptimize(preview.painter().image());
  }
}

// The flag is atomic because the benchmark thread polls it while the status may be reported from
// another thread. Each notice overwrites it, so it is true only while the latest status is
// kRenderFinished.
class FinishWatch final : public NyGsRenderProgressMonitor {
 public:
  bool onRenderProgress(int, float, int, int, float, int) override { return false; }
  void onRenderTile(int, int, int, int, const unsigned char*) override {}
  void onRenderStatusChanged(int status) override { finished = status == kRenderFinished; }
  void onRenderStatistics(const NyGsRenderStatistics*) override {}
  std::atomic<bool> finished{false};
};

// The "Low" settings are looked up once before the loop and stay untimed; kernel, device and view
// are made anew in each iteration, as the preview is on the other side.
void throughTheGraphicsSystemAlone(benchmark::State& state) {
  PreviewHost host;
  NyDbDatabase* database = NySkyBgPreviewSrv::instance()->privateDatabase();
  NyDbGlarionRenderSettings settings;
  DocRenderContext* context = getDocRenderContext(getRenderService(), host.session.document(), true);
  context->presetManager()->findPresetSettings(settings, L"Low");
  for (auto _ : state) {
    NyGsManager* manager = nygsGetGsManager();
    NyGsGraphicsKernel* kernel = manager->acquireGraphicsKernel(NyGsKernelDescriptor::k3DGlarionRendering);
    NyGsDevice* device = manager->createOffScreenDevice(kernel);
    NyGsView* view = kernel->createView();
    device->onSize(int(kWidth), int(kHeight));
    device->add(view);
    {
      // The inner block ends this pointer's life once the view has its model, before the render
      // starts.
      NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(database->modelSpaceId(), NyDb::kForRead);
      view->add(modelSpace.object(), manager->getDBModel(kernel));
    }
    // The square root turns a ratio of pixel counts into a ratio of lengths: 290 x 145 is 42,050
    // pixels, 2,073,600 / 42,050 is about 49.3, its root about 7.02, and half of that about 3.51.
    SetSkyPreviewView(view, host.sky, 0.5 * std::sqrt(1920.0 * 1080.0 / (kWidth * kHeight)));
    view->setBackground(host.sky);
    auto image = getImageServices()->createZeroedImage(int(kWidth), int(kHeight), false);
    // A new watch per iteration starts with finished false. It must outlive the render that
    // reports to it, which the polling loop below ensures.
    FinishWatch watch;
    if (!view->renderToImage(image.get(), &settings, &watch, {0, 0, int(kWidth) - 1, int(kHeight) - 1}))
      state.SkipWithError("the render did not start");
    while (!watch.finished) std::this_thread::sleep_for(std::chrono::microseconds(50));
    // Kernel and image are given back only after the wait, as the render uses both until it
    // finishes.
    manager->releaseGraphicsKernel(kernel);
    getImageServices2()->releaseImage(std::move(image));
  }
}

// The ray caster, with the time of its last start noted.
class StartStampingEngine final : public Korb::Render::RenderEngine {
 public:
  StartStampingEngine() : rayCaster_(Korb::Gs::makeRenderEngine()) {}
  int start(Korb::Render::RenderRequest request, NyGsRenderProgressMonitor& monitor) override {
    // Stamped before forwarding, so the ray caster's own start-up is not counted. Each start
    // overwrites the last stamp.
    started = Clock::now();
    return rayCaster_->start(std::move(request), monitor);
  }
  void requestStop() override { rayCaster_->requestStop(); }
  void wait() override { rayCaster_->wait(); }
  int outcome() const override { return rayCaster_->outcome(); }
  Clock::time_point started;

 private:
  std::shared_ptr<Korb::Render::RenderEngine> rayCaster_;
};

void rebuildDuringARender(benchmark::State& state) {
  PreviewHost host;
  auto engine = std::make_shared<StartStampingEngine>();
  // Declared before the preview, so the preview is destroyed first and the engine switch after it.
  Korb::Testkit::RenderEngineSwitch renderWith(engine);
  // Large enough that the first render still runs when the rebuild comes.
  NyBackgroundPreviewByGs preview(1450, 725);
  preview.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 1450, 725}, &host.window,
                 kPreviewControlId);
  preview.setBackgroundId(host.sky);
  for (auto _ : state) {
    // This first render only provides something to interrupt: 1450 x 725 has 25 times the pixels
    // of 290 x 145. Its start is not timed.
    preview.rebuildPreview();
    const Clock::time_point abort = Clock::now();
    preview.rebuildPreview();
    // Needs the second rebuild to have reached start() before returning; otherwise the stamp would
    // still be the first render's, earlier than abort, and the time negative.
    state.SetIterationTime(std::chrono::duration<double>(engine->started - abort).count());
    // Lets the second render finish, untimed, so that the next iteration does not begin with one
    // still running.
    waitAndPump(*preview.graphics().monitor());
  }
}

}  // namespace

// Real time counts here because the calling thread mostly sleeps while the render runs, which its
// CPU time would miss.
BENCHMARK(throughThePreview)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(throughTheGraphicsSystemAlone)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();
// The count is fixed because the manual time covers only a small part of each iteration; a run
// sized by that time could repeat the large renders far more often.
BENCHMARK(rebuildDuringARender)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
