/*
 * Narrows the database's lights to those owned by model space and, during a reference edit, to its
 * work set, where CollectLightIds asks CollectWorkSetIds both whether an edit runs and what it
 * holds.
 */
#include "lighting/light_ids.h"

#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/long_transaction.h"
#include "hostapi/scene/light.h"
#include "hostapi/scene/light_service.h"
#include "hostapi/status.h"

int CollectWorkSetIds(std::unordered_set<NyDbObjectId>& ids) {
  ids.clear();
  NyApDocument* doc = curDoc();
  const NyDbLongTransaction* edit =
      doc != nullptr ? nyapLongTransactionManager()->currentLongTransactionFor(doc) : nullptr;
  if (edit == nullptr) {
    return 0;
  }
  for (const NyDbLongTransaction::WorkSetEntry& entry : edit->workSet()) {
    if (!entry.removed && !entry.secondary && !entry.id.isNull()) {
      ids.insert(entry.id);
    }
  }
  return 1;
}

int CollectLightIds(std::vector<NyDbObjectId>& ids, std::vector<std::wstring>& names) {
  ids.clear();
  names.clear();
  NyApDocument* doc = curDoc();
  NyDbDatabase* database = doc != nullptr ? doc->database() : nullptr;
  if (database == nullptr) {
    return 0;
  }
  std::vector<NyDbObjectId> lights;
  // Both lists were cleared above, so every return of 0 leaves them empty.
  if (NyLightServiceManager::instance()->getLightIds(database, lights) != Korb::eOk) {
    return 0;
  }
  std::unordered_set<NyDbObjectId> workSet;
  const bool editing = CollectWorkSetIds(workSet) == 1;
  const NyDbObjectId modelSpace = database->modelSpaceId();
  if (modelSpace.isNull()) {
    return 0;
  }
  for (const NyDbObjectId& id : lights) {
    NyDbObjectPointer<NyDbLight> light(id, NyDb::kForRead);
    // Skips lights that cannot be opened and those owned by another block, such as a layout.
    if (light.openStatus() != Korb::eOk || light->ownerId() != modelSpace) {
      continue;
    }
    // The flag, not the size of the set, decides: an edit with an empty work set lists no lights
    // at all.
    if (editing && workSet.count(id) == 0) {
      continue;
    }
    // Added in pairs, so the same index in both lists means the same light.
    ids.push_back(id);
    names.push_back(light->name());
  }
  return 1;
}
