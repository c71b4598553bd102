/*
 * Keeps a process-wide map from class id to factory and creates objects through it. Registration
 * swaps a factory in and hands the old one back, so a caller can restore it later by registering
 * it again. CoCreateInstance checks its arguments, lets an armed test failure answer, and then
 * looks up and runs the factory.
 */
#include "host/com/class_registry.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "host/testkit/com_failures.h"
#include "hostapi/com/co_create.h"

namespace Korb {
namespace {

// Both halves of the id, mixed: ids made in a series differ only in their first bytes.
struct GuidHash {
  std::size_t operator()(const GUID& id) const noexcept {
    std::uint64_t half[2];
    std::memcpy(half, &id, sizeof half);
    return static_cast<std::size_t>(half[0] ^ (half[1] * 0x9E3779B97F4A7C15ull));
  }
};

struct ClassTable {
  std::mutex mutex;
  std::unordered_map<CLSID, ComClassFactory, GuidHash> classes;
};

ClassTable& classTable() {
  // Built on first use, so classes can register during static initialisation in whatever order the
  // files are initialised.
  static ClassTable table;
  return table;
}

ComClassFactory findClass(const CLSID& clsid) {
  auto& table = classTable();
  std::lock_guard lock(table.mutex);
  const auto found = table.classes.find(clsid);
  // Hands out a copy, so the factory runs after the lock is gone. It may then create or register
  // other classes itself without deadlocking on the mutex.
  return found == table.classes.end() ? ComClassFactory() : found->second;
}

}  // namespace

ComClassFactory registerComClass(const CLSID& clsid, ComClassFactory factory) {
  auto& table = classTable();
  std::lock_guard lock(table.mutex);
  ComClassFactory previous;
  if (const auto found = table.classes.find(clsid); found != table.classes.end()) {
    previous = std::move(found->second);
    // The old entry must go first: emplace leaves an existing key as it is, and the new factory
    // would be dropped.
    table.classes.erase(found);
  }
  if (factory) table.classes.emplace(clsid, std::move(factory));
  return previous;
}

}  // namespace Korb

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  if ((context & (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)) == 0) return REGDB_E_CLASSNOTREG;
  if (const auto failure = Korb::Testkit::takeComFailure(L"CoCreateInstance")) return *failure;
  const Korb::ComClassFactory factory = Korb::findClass(clsid);
  return factory ? factory(iid, object) : REGDB_E_CLASSNOTREG;
}
