/*
 * Hands out one light in the temporary database, remembered by id between calls. getTempLight
 * first tests the cached id by opening it. When that fails, it locks the database, appends a new
 * light and caches its id.
 */
#include "lighting/temp_light.h"

#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/ax_doc_lock.h"
#include "hostapi/ed/current_space.h"
#include "hostapi/scene/light.h"

namespace {

NyDbObjectId& cache() {
  static NyDbObjectId id;
  return id;
}

// An id kept from a temporary database that was destroyed since leads nowhere.
bool stillThere(const NyDbObjectId& id) {
  if (id.isNull()) return false;
  NyDbObjectPointer<NyDbLight> light(id, NyDb::kForRead);
  return light.openStatus() == Korb::eOk;
}

}  // namespace

NyDbObjectId cachedTempLight() {
  return cache();
}

void setCachedTempLight(const NyDbObjectId& id) {
  cache() = id;
}

bool getTempLight(NyDbObjectId& id) {
  if (stillThere(cache())) {
    id = cache();
    return true;
  }
  NyDbDatabase* temp = DovraneCRX::getTempDb();
  if (temp == nullptr) return false;
  // Declared before the space record, so the record is closed before the lock is released.
  const NyAxDocLock lock(temp);
  if (lock.lockStatus() != 0) return false;
  NyDbObjectPointer<NyDbBlockTableRecord> space(nyedCurrentSpaceId(temp), NyDb::kForWrite);
  if (space.openStatus() != Korb::eOk) return false;
  auto* light = new NyDbLight();
  NyDbObjectId made;
  if (space->appendNyDbEntity(made, light) != Korb::eOk) {
    // The failed append left the light without an owner.
    delete light;
    return false;
  }
  // Closed so that the next stillThere can open it.
  light->close();
  cache() = made;
  id = made;
  return true;
}
