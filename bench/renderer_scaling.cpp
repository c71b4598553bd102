// The ray caster's speed-up from one worker thread to one a core, on the courtyard scene (some
// thousands of triangles, two lights and the sun) at 1280 x 720 with 4 samples a pixel. The goal is a
// speed-up of at least 0.75 times the core count.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <thread>

#include "host/gs/raycast/renderer.h"
#include "host/testkit/render_test_scenes.h"

namespace {

using namespace Korb::Render;

class QuietMonitor : public NyGsRenderProgressMonitor {
 public:
  bool onRenderProgress(int, float, int, int, float, int) override { return false; }
  void onRenderTile(int, int, int, int, const unsigned char*) override {}
  void onRenderStatusChanged(int) override {}
  void onRenderStatistics(const NyGsRenderStatistics*) override {}
};

int coreCount() {
  return int(std::max(std::thread::hardware_concurrency(), 1u));
}

void renderCourtyard(benchmark::State& state) {
  const RenderScene scene = Korb::Testkit::courtyardScene();
  RenderImage image(1280, 720);
  Renderer renderer;
  QuietMonitor monitor;
  for (auto _ : state) {
    RenderRequest request;
    request.scene = scene;
    request.view = Korb::Testkit::courtyardView(1280, 720);
    request.settings.level = 5;
    request.settings.threadCount = int(state.range(0));
    request.target = image.target();
    if (renderAndWait(renderer, std::move(request), monitor) != kRenderFinished) {
      state.SkipWithError("the render did not finish");
    }
  }
  state.counters["threads"] = double(state.range(0));
}

// Keeps the real time per render of each thread count, to print the speed-up at the end.
class ScalingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.iterations > 0 && !run.error_occurred) {
        secondsByThreads[int(run.counters.at("threads").value)] =
            run.real_accumulated_time / double(run.iterations);
      }
    }
  }
  std::map<int, double> secondsByThreads;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("RenderCourtyard1280x720", renderCourtyard)
      ->Arg(1)
      ->Arg(coreCount())
      ->Iterations(3)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  ScalingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const int cores = coreCount();
  if (reporter.secondsByThreads.count(1) && reporter.secondsByThreads.count(cores)) {
    const double speedUp = reporter.secondsByThreads[1] / reporter.secondsByThreads[cores];
    std::printf("speed-up from 1 to %d threads: %.2f (%.2f x the core count; goal at least 0.75)\n", cores,
                speedUp, speedUp / cores);
  }
  return 0;
}
