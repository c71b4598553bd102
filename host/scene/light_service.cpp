/*
 * Keeps the list of light reactors and finds the lights of a database. Reactors join and leave
 * through addReactor and removeReactor, and notifyLightModified passes a changed light to those
 * registered. The lookups keep no cache: getLightIds walks the block table and its blocks at each
 * call, and idAt searches that result by name, opening the lights one by one.
 */
#include "hostapi/scene/light_service.h"

#include <algorithm>

#include "host/testkit/event_log.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/scene/light.h"
#include "hostapi/status.h"

NyLightServiceReactor::~NyLightServiceReactor() = default;

NyLightServiceManager* NyLightServiceManager::instance() {
  static NyLightServiceManager manager;
  return &manager;
}

int NyLightServiceManager::addReactor(NyLightServiceReactor* reactor) {
  if (reactor == nullptr) {
    return 506;
  }
  // Refusing a second registration means a reactor is called once per change and one removeReactor
  // is enough.
  if (hasReactor(reactor)) {
    return 33;
  }
  Korb::Testkit::recordEvent(L"lightService.addReactor");
  // Only the pointer is kept, so a reactor must be removed before it is destroyed.
  reactors_.push_back(reactor);
  return 0;
}

int NyLightServiceManager::removeReactor(NyLightServiceReactor* reactor) {
  if (!hasReactor(reactor)) {
    return 33;
  }
  Korb::Testkit::recordEvent(L"lightService.removeReactor");
  std::erase(reactors_, reactor);
  return 0;
}

bool NyLightServiceManager::hasReactor(const NyLightServiceReactor* reactor) const {
  return std::find(reactors_.begin(), reactors_.end(), reactor) != reactors_.end();
}

void NyLightServiceManager::notifyLightModified(const NyDbObject* light) {
  // Walks a copy, so a reactor may add or remove reactors from its callback without upsetting the
  // loop. One removed meanwhile is still called in this round and must live until it ends.
  for (NyLightServiceReactor* reactor : std::vector(reactors_)) {
    reactor->lightModified(light);
  }
}

int NyLightServiceManager::getLightIds(NyDbDatabase* database, std::vector<NyDbObjectId>& ids) const {
  ids.clear();
  if (database == nullptr) {
    return Korb::eNullPtr;
  }
  std::vector<NyDbObjectId> blocks;
  {
    // The inner scope lets go of the table before the blocks are opened; only the ids are carried
    // over.
    NyDbObjectPointer<NyDbBlockTable> table(database->blockTableId(), NyDb::kForRead);
    if (table.openStatus() != Korb::eOk) {
      return table.openStatus();
    }
    for (auto it = table->newIterator(); !it->done(); it->step()) {
      NyDbObjectId id;
      if (it->getRecordId(id) == Korb::eOk) {
        blocks.push_back(id);
      }
    }
  }
  for (const NyDbObjectId& blockId : blocks) {
    NyDbObjectPointer<NyDbBlockTableRecord> block(blockId, NyDb::kForRead);
    if (block.openStatus() != Korb::eOk) {
      // A block that cannot be opened is passed over, so eOk does not promise that its lights are
      // listed.
      continue;
    }
    for (auto it = block->newIterator(); !it->done(); it->step()) {
      NyDbObjectId id;
      const NyRxClass* objectClass = it->getEntityId(id) == Korb::eOk ? id.objectClass() : nullptr;
      // The class is taken from the id, so no entity is opened, and classes derived from NyDbLight
      // count too.
      if (objectClass != nullptr && objectClass->isDerivedFrom(NyDbLight::desc())) {
        ids.push_back(id);
      }
    }
  }
  return Korb::eOk;
}

int NyLightServiceManager::idAt(const wchar_t* name, NyDbDatabase* database, NyDbObjectId& id) const {
  id = NyDbObjectId();
  if (name == nullptr || database == nullptr) {
    return Korb::eNullPtr;
  }
  std::vector<NyDbObjectId> lights;
  if (const int status = getLightIds(database, lights); status != Korb::eOk) {
    return status;
  }
  for (const NyDbObjectId& lightId : lights) {
    NyDbObjectPointer<NyDbLight> light(lightId, NyDb::kForRead);
    // If several lights share the name, the first in block table order wins; lights that cannot be
    // opened are skipped.
    if (light.openStatus() == Korb::eOk && light->name() == name) {
      id = lightId;
      return Korb::eOk;
    }
  }
  return Korb::eKeyNotFound;
}
