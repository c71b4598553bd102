// The render event queue under load: eight graphics threads post 1,000,000 events in all to one
// document's render context while the main thread takes them off, as the render's wait loop and the
// idle callback do. Reports the events that pass through the queue per second (goal: 5 million).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "host/testkit/host_session.h"
#include "render/doc_render_context.h"
#include "render/render_event_dispatch.h"
#include "render/render_service.h"

namespace {

constexpr int kPosters = 8;
constexpr int kEvents = 1'000'000;

void postAndDrain(benchmark::State& state) {
  Korb::Testkit::HostSession host;
  DocRenderContext* context = getDocRenderContext(getRenderService(), nullptr, true);
  for (auto _ : state) {
    std::atomic<bool> go{false};
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p) {
      posters.emplace_back([&, p] {
        while (!go.load(std::memory_order_acquire)) {
        }
        for (int i = p; i < kEvents; i += kPosters) {
          postRenderEvent(*context, {i % 2 == 0 ? kRenderEventEnded : kRenderEventFailed, i % 8});
        }
      });
    }
    const auto start = std::chrono::steady_clock::now();
    go.store(true, std::memory_order_release);
    int taken = 0;
    while (taken < kEvents) {
      if (context->takeEvent()) {
        ++taken;
      }
    }
    const auto end = std::chrono::steady_clock::now();
    for (std::thread& poster : posters) poster.join();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["events_per_second"] =
      benchmark::Counter(double(kEvents) * double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(postAndDrain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
