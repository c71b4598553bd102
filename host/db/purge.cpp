// The purge test: which objects nothing in the drawing refers to.
#include <unordered_set>

#include "host/db/object_access.h"
#include "host/db/purge_calls.h"
#include "hostapi/db/database.h"
#include "hostapi/db/object.h"

namespace {

// The counter lives in a function so that it is set up on first use; the returned reference lets
// resetPurgeCalls() write to it.
std::size_t& purgeCounter() {
  static std::size_t count = 0;
  return count;
}

}  // namespace

std::size_t Korb::purgeCalls() {
  return purgeCounter();
}

void Korb::resetPurgeCalls() {
  purgeCounter() = 0;
}

// Narrows the caller's list to the ids that can go; nothing is erased here. Only direct references
// are looked at: if unused A points to B, A stays in the list but B is taken out until A is
// erased.
Korb::ErrorStatus NyDbDatabase::purge(std::vector<NyDbObjectId>& ids) const {
  ++purgeCounter();
  std::unordered_set<NyDbObjectId> referenced;
  for (const auto& [handle, object] : objects_) {
    // What only erased objects refer to does not count as used.
    if (object->isErased()) {
      continue;
    }
    for (const auto& reference : NyDbObjectAccess::references(object.get())) {
      // Ownership does not count as use, or an owned object could not be purged. An object that
      // points to itself is not kept by that either.
      if (reference.type == NyDb::kPointerRef && reference.id != object->objectId()) {
        referenced.insert(reference.id);
      }
    }
  }
  // These stay in the drawing even when nothing points to them.
  const std::unordered_set<NyDbObjectId> reserved = {namedObjects_,
                                                     layerTable_,
                                                     regAppTable_,
                                                     blockTable_,
                                                     viewportTable_,
                                                     viewTable_,
                                                     layerZero(),
                                                     modelSpaceId(),
                                                     paperSpaceId(),
                                                     currentViewportTableRecordId(),
                                                     materialDictionaryId(),
                                                     byBlockMaterial(),
                                                     byLayerMaterial(),
                                                     globalMaterial()};
  std::erase_if(ids, [&](const NyDbObjectId& id) {
    // An id from another database gives null here and is dropped from the list, as is one whose
    // handle finds no object.
    const NyDbObject* object = id.databaseSerial() == serial_ ? objectAt(id.handle().value()) : nullptr;
    return object == nullptr || object->isErased() || referenced.contains(id) || reserved.contains(id);
  });
  return Korb::eOk;
}
