// Whether materials are in use, and the objects that use one.
#include <unordered_set>

#include "hostapi/db/block_table.h"
#include "hostapi/db/entity.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/current_space.h"
#include "materials/material_utilities.h"

// The front element exists even when nothing could be checked, because markMaterialsInUse sizes
// the flags before its first return.
void isMaterialInUse(const NyDbObjectId& id, bool& inUse) {
  std::vector<int> flags;
  markMaterialsInUse({id}, flags);
  inUse = flags.front() != 0;
}

// Starts with everything marked as used and clears the flags of ids that purge leaves in its list.
// Without a working database, or when purge fails, all therefore count as used. Purge gets a copy
// because flags are matched to ids by position: of three ids with just the second purgeable, the
// flags become 1, 0, 1.
void markMaterialsInUse(const std::vector<NyDbObjectId>& ids, std::vector<int>& flags) {
  flags.assign(ids.size(), 1);
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  if (working == nullptr) return;
  std::vector<NyDbObjectId> purgeable = ids;
  if (working->purge(purgeable) != Korb::eOk) return;
  const std::unordered_set<NyDbObjectId> unused(purgeable.begin(), purgeable.end());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (unused.contains(ids[i])) flags[i] = 0;
  }
}

// Appends to the list without clearing it. The walk covers the current space's own entities and
// does not descend into block definitions.
void collectEntitiesUsingMaterial(std::vector<NyDbObjectId>& ids, std::wstring name) {
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  NyDbObjectId material;
  if (working == nullptr || !getWorkingMaterialIdByName(material, name.c_str())) return;
  NyDbObjectPointer<NyDbBlockTableRecord> space(nyedCurrentSpaceId(working), NyDb::kForRead);
  if (space.openStatus() != Korb::eOk) return;
  for (auto it = space->newIterator(); !it->done(); it->step()) {
    NyDbObjectId id;
    if (it->getEntityId(id) != Korb::eOk) continue;
    NyDbObjectPointer<NyDbEntity> entity(id, NyDb::kForRead);
    if (entity.openStatus() == Korb::eOk && entity->materialId() == material) ids.push_back(id);
  }
}
