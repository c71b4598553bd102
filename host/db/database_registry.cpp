#include "host/db/database_registry.h"

#include <mutex>
#include <unordered_map>

namespace Korb::Db {

namespace {

// Ids are looked at by the renderer's threads too, so the table is guarded.
struct Registry {
  std::mutex mutex;
  std::uint64_t lastSerial = 0;
  std::unordered_map<std::uint64_t, NyDbDatabase*> databases;
};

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
}

NyDbDatabase* findDatabase(std::uint64_t serial) {
  std::lock_guard lock(registry().mutex);
  auto it = registry().databases.find(serial);
  return it != registry().databases.end() ? it->second : nullptr;
}

}  // namespace Korb::Db
