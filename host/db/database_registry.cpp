#include "host/db/database_registry.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace Korb::Db {

namespace {

// Ids are looked at by the renderer's threads too, so the table is guarded.
struct Registry {
  std::mutex mutex;
  std::uint64_t lastSerial = 0;
  std::unordered_map<std::uint64_t, NyDbDatabase*> databases;
  // Counts the databases that went, so that a thread's last answer is known to hold still.
  std::atomic<std::uint64_t> unregistrations = 0;
};

// Each thread's last answer: a walk over many objects of one drawing asks the same serial every time.
struct LastFound {
  std::uint64_t serial = 0;
  std::uint64_t unregistrations = 0;
  NyDbDatabase* database = nullptr;
};
thread_local LastFound lastFound;

Registry& registry() {
  static Registry instance;
  return instance;
}

}  // namespace

std::uint64_t registerDatabase(NyDbDatabase* database) {
  std::lock_guard lock(registry().mutex);
  const std::uint64_t serial = ++registry().lastSerial;
  registry().databases.emplace(serial, database);
  return serial;
}

void unregisterDatabase(std::uint64_t serial) {
  std::lock_guard lock(registry().mutex);
  registry().databases.erase(serial);
  registry().unregistrations.fetch_add(1, std::memory_order_release);
}

NyDbDatabase* findDatabase(std::uint64_t serial) {
  const std::uint64_t gone = registry().unregistrations.load(std::memory_order_acquire);
  if (lastFound.database != nullptr && lastFound.serial == serial && lastFound.unregistrations == gone) {
    return lastFound.database;
  }
  std::lock_guard lock(registry().mutex);
  auto it = registry().databases.find(serial);
  NyDbDatabase* found = it != registry().databases.end() ? it->second : nullptr;
  // Counted before the look-up: a database that went meanwhile makes the next call look again.
  if (found != nullptr) lastFound = {serial, gone, found};
  return found;
}

}  // namespace Korb::Db
