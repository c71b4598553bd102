/*
 * Reaches into objects past the open rules on behalf of the database's own classes. Ids are
 * resolved through the registry of databases, and open and add set the same counters that
 * NyDbObject::close takes back. Erasing follows ownership: setErased asks ownedIds, which filters
 * references, which runs the object's own dwgOutFields into an id filer. A class thus makes its
 * parts follow it by writing their ids as ownership references.
 */
#include "host/db/object_access.h"

#include "host/db/database_registry.h"
#include "host/db/undo_record.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/entity.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/object.h"
#include "hostapi/db/object_reactor.h"

// The serial in the id picks the database and the handle picks the object in it. A database the
// registry does not find gives null, just as an unknown handle does.
NyDbObject* NyDbObjectAccess::find(const NyDbObjectId& id) {
  if (id.isNull()) {
    return nullptr;
  }
  NyDbDatabase* database = Korb::Db::findDatabase(id.databaseSerial());
  return database != nullptr ? database->objectAt(id.handle().value()) : nullptr;
}

NyDbObject* NyDbObjectAccess::findLive(const NyDbObjectId& id) {
  NyDbObject* object = find(id);
  return object != nullptr && !object->isErased() ? object : nullptr;
}

// Readers share the object, while a writer excludes readers and other writers. A notify open
// succeeds beside either and blocks neither. Erased state and locked layers are not looked at
// here; nydbOpenNyDbObject tests them beforehand.
Korb::ErrorStatus NyDbObjectAccess::open(NyDbObject* object, NyDb::OpenMode mode) {
  switch (mode) {
    case NyDb::kForRead:
      if (object->writing_) {
        return Korb::eWasOpenForWrite;
      }
      ++object->readers_;
      return Korb::eOk;
    case NyDb::kForWrite:
      if (object->writing_) {
        return Korb::eWasOpenForWrite;
      }
      if (object->readers_ > 0) {
        return Korb::eWasOpenForRead;
      }
      object->writing_ = true;
      // Starts the record of changes afresh, so the notices at close speak of this write open
      // alone.
      object->modified_ = false;
      Korb::Db::UndoRecord::of(*object->database()).noteWriteOpen(*object);
      return Korb::eOk;
    case NyDb::kForNotify:
      ++object->notifiers_;
      return Korb::eOk;
  }
  return Korb::eInvalidInput;
}

// The database adopts the object first, since that yields the id. The caller must close the object
// afterwards.
NyDbObjectId NyDbObjectAccess::add(NyDbDatabase* database, NyDbObject* object, const NyDbObjectId& owner) {
  const NyDbObjectId id = database->adopt(object, owner);
  object->writing_ = true;
  Korb::Db::UndoRecord::of(*database).noteAdded(*object);
  return id;
}

// Unlike NyDbObject::setOwnerId, this needs no write open and leaves the object unmarked.
void NyDbObjectAccess::setOwner(NyDbObject* object, const NyDbObjectId& owner) {
  object->ownerId_ = owner;
}

void NyDbObjectAccess::setErased(NyDbObject* object, bool erasing) {
  // This also ends the recursion at objects already in the wanted state.
  if (object->erased_ == erasing) {
    return;
  }
  // An object open for write was noted when it was opened; for others the undo record must hear of
  // it before the flag changes.
  if (!object->writing_) {
    Korb::Db::UndoRecord::of(*object->database()).noteWriteOpen(*object);
  }
  object->erased_ = erasing;
  object->modified_ = true;
  if (object->writing_) {
    // A pending notice of the other kind and this one cancel out.
    using Notice = NyDbObject::EraseNotice;
    const Notice mine = erasing ? Notice::kErased : Notice::kUnerased;
    object->eraseNotice_ = object->eraseNotice_ == Notice::kNone ? mine : Notice::kNone;
  } else {
    object->tellReactors([&](NyDbObjectReactor* r) { r->objectErased(object, erasing); });
  }
  for (const NyDbObjectId& ownedId : ownedIds(object)) {
    // The owned object must name this one as its owner too, so one that has moved elsewhere is
    // left alone. find is used rather than findLive because unerasing has to reach erased objects.
    if (NyDbObject* owned = find(ownedId); owned != nullptr && owned->ownerId() == object->objectId()) {
      setErased(owned, erasing);
    }
  }
}

std::vector<NyDbDwgFiler::Reference> NyDbObjectAccess::references(const NyDbObject* object) {
  NyDbDwgFiler filer(NyDb::kIdFiler, object->database());
  object->dwgOutFields(&filer);
  return filer.references();
}

std::vector<NyDbObjectId> NyDbObjectAccess::ownedIds(const NyDbObject* object) {
  std::vector<NyDbObjectId> owned;
  for (const auto& reference : references(object)) {
    if (reference.type == NyDb::kOwnershipRef) {
      owned.push_back(reference.id);
    }
  }
  return owned;
}

Korb::ErrorStatus NyDbObjectAccess::renameEntry(NyDbDictionary* dictionary, const NyDbObjectId& id,
                                                const wchar_t* newKey) {
  return dictionary->renameEntry(id, newKey);
}

bool NyDbObjectAccess::isOnLockedLayer(const NyDbObject& object) {
  const auto* entity = NyDbEntity::cast(&object);
  if (entity == nullptr || entity->layerId().isNull()) return false;
  // An erased layer that is locked still counts, since find returns erased objects too. Without a
  // layer to be found the object is not held back.
  const auto* layer = NyDbLayerTableRecord::cast(find(entity->layerId()));
  return layer != nullptr && layer->isLocked();
}
