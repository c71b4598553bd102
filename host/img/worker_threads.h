#pragma once
// Independent tasks shared out over the machine's cores: the calling thread and as many helpers as
// there are cores to spare take task numbers in turn until none is left.
#include <cstddef>
#include <functional>

namespace Rivo {

// Runs task(0) to task(count - 1), each once, on up to `threads` threads (the caller's among them;
// 0 for one a core). False when a task answered false or a helper could not be started and its
// share could not be run either.
bool runOnWorkers(std::size_t count, unsigned threads, const std::function<bool(std::size_t)>& task);

}  // namespace Rivo
