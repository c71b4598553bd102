/*
 * Decides whether a COM operation fails by looking first in a mutex-guarded table of armed
 * failures, each with its own result and counts, and then at the host's named failures. An atomic
 * flag, changed only under that mutex, mirrors whether the table has entries.
 */
#include "host/testkit/com_failures.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "host/testkit/failures.h"

namespace Korb::Testkit {
namespace {

struct ArmedFailure {
  HRESULT result;
  int remaining;  // negative: without end
  int skip;
};

struct FailureTable {
  std::mutex mutex;
  std::map<std::wstring, ArmedFailure, std::less<>> armed;
};

// Lets the stand-in's hot paths skip the lock while no test steers anything; outside the table, so
// they find it without the table's first-use check.
constinit std::atomic<bool> anyArmed{false};

FailureTable& table() {
  static FailureTable instance;
  return instance;
}

}  // namespace

void failComOperation(std::wstring_view operation, HRESULT result, int count, int skip) {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  if (count == 0) {
    if (const auto found = t.armed.find(operation); found != t.armed.end()) t.armed.erase(found);
  } else {
    t.armed.insert_or_assign(std::wstring(operation), ArmedFailure{result, count, skip < 0 ? 0 : skip});
  }
  anyArmed = !t.armed.empty();
}

void clearComFailures() {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  t.armed.clear();
  anyArmed = false;
}

namespace {

std::optional<HRESULT> takeArmedFailure(std::wstring_view operation) {
  auto& t = table();
  if (!anyArmed) return std::nullopt;
  std::lock_guard lock(t.mutex);
  const auto found = t.armed.find(operation);
  if (found == t.armed.end()) return std::nullopt;
  ArmedFailure& failure = found->second;
  if (failure.skip > 0) {
    --failure.skip;
    return std::nullopt;
  }
  // Copied out first, because erasing the entry below destroys what the reference points to.
  const HRESULT result = failure.result;
  // A negative count is not decremented, so it lasts until replaced or cleared. With count 2 and
  // skip 1, the first call runs, the second and third answer the result, and the third erases the
  // entry.
  if (failure.remaining > 0 && --failure.remaining == 0) t.armed.erase(found);
  if (t.armed.empty()) anyArmed = false;
  return result;
}

}  // namespace

bool comFailuresArmed() {
  return anyArmed || anyFailureArmed();
}

std::optional<HRESULT> takeComFailure(std::wstring_view operation) {
  if (!comFailuresArmed()) return std::nullopt;
  // An entry still skipping calls yields nothing here, so a named failure of the same operation
  // can still answer.
  if (const auto armed = takeArmedFailure(operation)) return armed;
  if (shouldFail(std::wstring(operation))) return E_FAIL;
  return std::nullopt;
}

}  // namespace Korb::Testkit
