#include <memory>

#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/db/database.h"

namespace {

// The companion owns it: it outlives every drawing and goes when it is destroyed or the companion
// unloads.
std::unique_ptr<NyDbDatabase>& tempDb() {
  static std::unique_ptr<NyDbDatabase> database;
  return database;
}

}  // namespace

NyDbDatabase* DovraneCRX::getTempDb() {
  std::unique_ptr<NyDbDatabase>& database = tempDb();
  if (database == nullptr) {
    database = std::make_unique<NyDbDatabase>(true);
  }
  return database.get();
}

void DovraneCRX::destroyTempDb() {
  tempDb().reset();
}
