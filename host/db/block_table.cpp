/*
 * Keeps a block's entities as an ordered list of ids. Appending hands the entity to the database
 * with this record as owner and then notes the id it got, and iterating walks a snapshot of the
 * ids, opening an entity only on request. The list is filed with the record except when a copy
 * filer is used.
 */
#include "hostapi/db/block_table.h"

#include "host/db/id_lists.h"
#include "host/db/object_access.h"
#include "host/testkit/failures.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/entity.h"
#include "hostapi/db/open_object.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbBlockTableRecord, NyDbSymbolTableRecord)
NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbBlockTable, NyDbSymbolTable)

NyDbBlockTableRecord::NyDbBlockTableRecord() = default;
NyDbBlockTableRecord::~NyDbBlockTableRecord() = default;

Korb::ErrorStatus NyDbBlockTableRecord::appendNyDbEntity(NyDbObjectId& id, NyDbEntity* entity) {
  // Reset first, so that each failure below leaves the caller with a null id.
  id = NyDbObjectId();
  if (!isWriteEnabled()) {
    return Korb::eNotOpenForWrite;
  }
  if (!isDatabaseResident()) {
    return Korb::eNoDatabase;
  }
  if (entity == nullptr) {
    return Korb::eNullPtr;
  }
  // An entity that already lives in a database cannot be appended again. The named failure switch
  // gives the same status.
  if (entity->isDatabaseResident() || Korb::Testkit::shouldFail(L"appendNyDbEntity")) {
    return Korb::eInvalidInput;
  }
  // Reached only when the checks have passed, so a refused entity changes neither this record nor
  // the entity.
  requireWriteEnabled();
  entity->setDatabaseDefaults(database());
  // The id exists only once the database has taken the entity, so the list can be extended only
  // after this.
  id = NyDbObjectAccess::add(database(), entity, objectId());
  entities_.push_back(id);
  return Korb::eOk;
}

// Ids without a live object are skipped here but stay in the record's list. The iterator owns its
// own list, so appending while one is in use does not disturb it.
std::unique_ptr<NyDbBlockTableRecordIterator> NyDbBlockTableRecord::newIterator() const {
  std::vector<NyDbObjectId> live;
  for (const NyDbObjectId& id : entities_) {
    if (NyDbObjectAccess::findLive(id) != nullptr) {
      live.push_back(id);
    }
  }
  return std::make_unique<NyDbBlockTableRecordIterator>(std::move(live));
}

Korb::ErrorStatus NyDbBlockTableRecord::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbSymbolTableRecord::dwgOutFields(filer); es != Korb::eOk) {
    return es;
  }
  // The entities belong to this record, so a copy does not take their ids along.
  if (filer->filerType() == NyDb::kCopyFiler) {
    return Korb::eOk;
  }
  filer->beginClass(NyDbBlockTableRecord::desc());
  filer->writeJson("entities", Korb::Db::ownedIdList(entities_, *filer));
  return Korb::eOk;
}

Korb::ErrorStatus NyDbBlockTableRecord::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbSymbolTableRecord::dwgInFields(filer); es != Korb::eOk) {
    return es;
  }
  // Mirrors dwgOutFields: a copy filer was given no list, so none is read and the record keeps its
  // own entities.
  if (filer->filerType() == NyDb::kCopyFiler) {
    return Korb::eOk;
  }
  filer->beginClass(NyDbBlockTableRecord::desc());
  return Korb::Db::readIdList(*filer, "entities", entities_);
}

Korb::ErrorStatus NyDbBlockTableRecordIterator::getEntityId(NyDbObjectId& id) const {
  if (done()) {
    id = NyDbObjectId();
    return Korb::eKeyNotFound;
  }
  id = ids_[position_];
  return Korb::eOk;
}

// Liveness was checked when the iterator was made, and the entity may have changed since, so the
// open can still fail; `entity` starts as null for that reason.
Korb::ErrorStatus NyDbBlockTableRecordIterator::getEntity(NyDbEntity*& entity, NyDb::OpenMode mode,
                                                          bool openErased) const {
  entity = nullptr;
  if (done()) {
    return Korb::eKeyNotFound;
  }
  return nydbOpenObject(entity, ids_[position_], mode, openErased);
}

NyDbBlockTable::NyDbBlockTable() = default;
NyDbBlockTable::~NyDbBlockTable() = default;

const NyRxClass* NyDbBlockTable::recordClass() const {
  return NyDbBlockTableRecord::desc();
}
