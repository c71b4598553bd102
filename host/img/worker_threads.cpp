#include "host/img/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace Rivo {

namespace {

// A task that throws (out of memory) fails; nothing may escape a helper thread.
bool runTask(const std::function<bool(std::size_t)>& task, std::size_t i) {
  try {
    return task(i);
  } catch (...) {
    return false;
  }
}

}  // namespace

bool runOnWorkers(std::size_t count, unsigned threads, const std::function<bool(std::size_t)>& task) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  const auto work = [&] {
    for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
      if (!failed.load(std::memory_order_relaxed) && !runTask(task, i)) {
        failed.store(true, std::memory_order_relaxed);
      }
    }
  };
  const unsigned cores = threads != 0 ? threads : std::max(std::thread::hardware_concurrency(), 1u);
  const std::size_t helpers = std::min<std::size_t>(cores, count) - (count > 0 ? 1 : 0);
  std::vector<std::thread> started;
  try {
    for (std::size_t i = 0; i < helpers; ++i) {
      started.emplace_back(work);
    }
  } catch (const std::system_error&) {
    // The threads that did start, and this one, share the tasks.
  }
  work();
  for (std::thread& helper : started) {
    helper.join();
  }
  return !failed.load();
}

}  // namespace Rivo
