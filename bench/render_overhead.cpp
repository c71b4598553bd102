// The module's own share of a render of the example drawing at 1280 x 720 through RENDER: the time
// from the command to the renderer's start plus the time from the renderer's end to the command's
// end, against the renderer's time between the two. Saving is switched off, so no image encoding
// is counted. The reading of the drawing into the renderer's scene, which the graphics system does
// before the renderer starts, is counted as the module's (an upper bound). Goal: under 2 %.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "core/command_table.h"
#include "core/resource_string.h"
#include "host/gs/render_engine_factory.h"
#include "host/testkit/host_session.h"
#include "host/testkit/render_engine_switch.h"
#include "host/testkit/temp_folder.h"
#include "host/tools/courtyard_drawing.h"
#include "hostapi/ed/command_stack.h"
#include "hostapi/ed/document.h"
#include "hostapi/scene/render_global.h"
#include "render/doc_render_context.h"
#include "render/render_preset_manager.h"
#include "render/render_service.h"

namespace {

using Clock = std::chrono::steady_clock;

// Passes every notice on to the module's monitor, noting when the renderer reported its end.
class EndStampingMonitor final : public NyGsRenderProgressMonitor {
 public:
  bool onRenderProgress(int phase, float a, int b, int c, float d, int e) override {
    return target->onRenderProgress(phase, a, b, c, d, e);
  }
  void onRenderTile(int x0, int y0, int x1, int y1, const unsigned char* pixels) override {
    target->onRenderTile(x0, y0, x1, y1, pixels);
  }
  void onRenderStatusChanged(int status) override {
    if (status == kRenderFinished) ended = Clock::now();
    target->onRenderStatusChanged(status);
  }
  void onRenderStatistics(const NyGsRenderStatistics* statistics) override {
    target->onRenderStatistics(statistics);
  }
  bool wantsTileNotices() override { return target->wantsTileNotices(); }

  NyGsRenderProgressMonitor* target = nullptr;
  Clock::time_point ended;
};

// The ray caster, with the time of its start noted.
class TimedEngine final : public Korb::Render::RenderEngine {
 public:
  explicit TimedEngine(std::shared_ptr<Korb::Render::RenderEngine> rayCaster)
      : rayCaster_(std::move(rayCaster)) {}
  int start(Korb::Render::RenderRequest request, NyGsRenderProgressMonitor& monitor) override {
    started = Clock::now();
    stamping.target = &monitor;
    return rayCaster_->start(std::move(request), stamping);
  }
  void requestStop() override { rayCaster_->requestStop(); }
  void wait() override { rayCaster_->wait(); }
  int outcome() const override { return rayCaster_->outcome(); }

  Clock::time_point started;
  EndStampingMonitor stamping;

 private:
  std::shared_ptr<Korb::Render::RenderEngine> rayCaster_;
};

// The example drawing (examples/courtyard.json), written anew into the folder.
std::wstring writeExampleDrawing(const Korb::Testkit::TempFolder& folder) {
  NyDbLight::desc();
  NyDbSun::desc();
  NyDbGradientBackground::desc();
  NyDbRenderGlobal::desc();
  const std::wstring path = folder.hostPath("courtyard.json");
  Korb::Examples::buildCourtyardDrawing()->saveAs(path.c_str());
  return path;
}

void renderOverhead(benchmark::State& state) {
  Korb::Testkit::HostSession host(false);
  const Korb::Testkit::TempFolder folder;
  std::wstring error;
  NyApDocument* document = nyDocManagerPtr()->openDocument(writeExampleDrawing(folder), error);
  if (document == nullptr) {
    state.SkipWithError("the example drawing cannot be opened");
    return;
  }
  for (const CommandRow& row : commandTable()) {
    nyedRegCmds()->addCommand(L"BENCH", row.globalName, resourceString(row.localNameId).c_str(), row.flags,
                              row.handler);
  }
  DocRenderContext* context = getDocRenderContext(getRenderService(), document, true);
  NyDbRenderGlobal global;
  context->presetManager()->getRenderGlobalSettings(global);
  global.setSaveEnabled(false);
  context->presetManager()->setRenderGlobalSettings(global);
  auto engine = std::make_shared<TimedEngine>(Korb::Gs::makeRenderEngine());
  Korb::Testkit::RenderEngineSwitch renderWith(engine);

  double moduleSeconds = 0;
  double beforeSeconds = 0;
  double rendererSeconds = 0;
  for (auto _ : state) {
    const Clock::time_point commandStart = Clock::now();
    host.run(L"RENDER");
    const Clock::time_point commandEnd = Clock::now();
    const double module = std::chrono::duration<double>(engine->started - commandStart).count() +
                          std::chrono::duration<double>(commandEnd - engine->stamping.ended).count();
    moduleSeconds += module;
    beforeSeconds += std::chrono::duration<double>(engine->started - commandStart).count();
    rendererSeconds += std::chrono::duration<double>(engine->stamping.ended - engine->started).count();
    state.SetIterationTime(module);
  }
  nyedRegCmds()->removeGroup(L"BENCH");
  const double renders = double(state.iterations());
  state.counters["module_ms"] = 1000 * moduleSeconds / renders;
  state.counters["before_ms"] = 1000 * beforeSeconds / renders;
  state.counters["renderer_ms"] = 1000 * rendererSeconds / renders;
  state.counters["module_percent"] = 100 * moduleSeconds / rendererSeconds;
}

}  // namespace

BENCHMARK(renderOverhead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
