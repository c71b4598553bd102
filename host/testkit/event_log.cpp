/*
 * Keeps one list of event texts in the order they arrive; a single mutex guards every access, so
 * threads may record, read and clear at once.
 */
#include "host/testkit/event_log.h"

#include <mutex>

namespace Korb::Testkit {

namespace {

struct EventLog {
  std::mutex mutex;
  std::vector<std::wstring> events;
};

EventLog& log() {
  // Built on first use, so events can be recorded during static initialisation.
  static EventLog instance;
  return instance;
}

}  // namespace

void recordEvent(const std::wstring& event) {
  std::lock_guard lock(log().mutex);
  log().events.push_back(event);
}

std::vector<std::wstring> events() {
  std::lock_guard lock(log().mutex);
  // The copy is made under the lock and stays unchanged by later events.
  return log().events;
}

void clearEvents() {
  std::lock_guard lock(log().mutex);
  log().events.clear();
}

}  // namespace Korb::Testkit
