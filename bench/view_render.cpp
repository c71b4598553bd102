// The example drawing rendered through the graphics system's view, as a render job renders it: the
// scene read from the drawing on the calling thread, then the ray caster on every core, at 1280 x 720
// and level 5. Beside it, the reading of the scene alone, the share of the render the view adds to
// the ray caster's work.
#include <benchmark/benchmark.h>

#include "bench/view_render_loop.h"
#include "host/gs/drawing_scene.h"
#include "host/gs/view_camera.h"
#include "host/tools/courtyard_drawing.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

std::unique_ptr<NyDbDatabase> courtyard() {
  NyDbLight::desc();
  NyDbSun::desc();
  NyDbGradientBackground::desc();
  return Korb::Examples::buildCourtyardDrawing();
}

void renderThroughView(benchmark::State& state) {
  const std::unique_ptr<NyDbDatabase> drawing = courtyard();
  Korb::Bench::renderThroughViewEachIteration(state, *drawing, kWidth, kHeight);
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
