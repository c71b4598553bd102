/*
 * Keeps a count of failures still due for each operation name, stored in upper case. failOperation
 * arms a name, shouldFail uses the count up, and one atomic flag spares the lock while nothing is
 * armed.
 */
#include "host/testkit/failures.h"

#include <atomic>
#include <map>
#include <mutex>

#include "hostapi/win/text.h"

namespace Korb::Testkit {

namespace {

struct FailureTable {
  std::mutex mutex;
  std::map<std::wstring, int> remaining;
};

// Outside the table, so the hot paths that ask it find it without the table's first-use check.
constinit std::atomic<bool> anyArmed{false};

FailureTable& table() {
  static FailureTable instance;
  return instance;
}

}  // namespace

void failOperation(const std::wstring& operation, int times) {
  std::lock_guard lock(table().mutex);
  // Arming a name again replaces its count.
  table().remaining[upperAscii(operation)] = times;
  anyArmed = true;
}

void clearFailures() {
  std::lock_guard lock(table().mutex);
  table().remaining.clear();
  anyArmed = false;
}

bool anyFailureArmed() {
  return anyArmed;
}

bool shouldFail(const std::wstring& operation) {
  if (!anyArmed) return false;
  std::lock_guard lock(table().mutex);
  auto it = table().remaining.find(upperAscii(operation));
  if (it == table().remaining.end() || it->second == 0) {
    return false;
  }
  // A count of 2 fails twice, then the entry goes; -1 is never lowered. The flag stays set until
  // clearFailures.
  if (it->second > 0 && --it->second == 0) {
    table().remaining.erase(it);
  }
  return true;
}

}  // namespace Korb::Testkit
