/*
 * Queues functions with their data and runs them in order when runMainThreadQueue is called. The
 * data pointer is passed on untouched and must stay valid until its function has run, which may be
 * several rounds later if it waits for a quiescent document.
 */
#include "host/ed/main_thread_service.h"

#include <deque>

#include "hostapi/ed/document.h"
#include "hostapi/ed/main_thread_service.h"
#include "hostapi/status.h"

namespace {

struct Queued {
  NyEdMainThreadFunction function;
  void* data;
  bool onlyWhenQuiescent;
};

std::deque<Queued>& queue() {
  static std::deque<Queued> instance;
  return instance;
}

// No current document counts as quiescent.
bool quiescent() {
  NyApDocument* doc = nyDocManagerPtr()->curDocument();
  return doc == nullptr || doc->isQuiescent();
}

}  // namespace

int nyedExecuteOnMainThread(NyEdMainThreadFunction function, void* data, bool onlyWhenQuiescent) {
  if (function == nullptr) {
    return Korb::eNullPtr;
  }
  queue().push_back({function, data, onlyWhenQuiescent});
  return Korb::eOk;
}

namespace Korb {

int runMainThreadQueue() {
  int ran = 0;
  // What a function queues in turn waits for the next round.
  std::deque<Queued> waiting;
  // Without the swap, a function that queues itself again, or an entry put back below, would keep
  // the loop from ending.
  waiting.swap(queue());
  while (!waiting.empty()) {
    const Queued next = waiting.front();
    waiting.pop_front();
    // Tested just before each call, since an earlier function in the round may have changed the
    // state. An entry put back is not counted in the answer.
    if (next.onlyWhenQuiescent && !quiescent()) {
      queue().push_back(next);
      continue;
    }
    next.function(next.data);
    ++ran;
  }
  return ran;
}

void clearMainThreadQueue() {
  queue().clear();
}

}  // namespace Korb
