/*
 * Keeps named records as a list of ids, while the database holds the record objects. Names are
 * unique among live records without regard to case; an erased record stays in the list but no
 * longer claims its name. A record enters through add, which checks everything before it changes
 * anything, and later renames repeat the name checks in setName. Lookups scan the list from the
 * front, so their cost grows with the table.
 */
#include "hostapi/db/symbol_table.h"

#include <algorithm>
#include <cwchar>

#include "host/db/id_lists.h"
#include "host/db/object_access.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/open_object.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/win/text.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbSymbolTableRecord, NyDbObject)
NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbSymbolTable, NyDbObject)

NyDbSymbolTableRecord::NyDbSymbolTableRecord() = default;
NyDbSymbolTableRecord::~NyDbSymbolTableRecord() = default;

bool NyDbSymbolTableRecord::isValidName(const wchar_t* name) {
  if (name == nullptr || *name == 0) {
    return false;
  }
  for (const wchar_t* c = name; *c != 0; ++c) {
    // A star is allowed only as the first character: "*A" passes, while "A*" and "**" do not.
    const bool leadingStar = *c == L'*' && c == name;
    if (*c < 0x20 || *c == 0x7F || (!leadingStar && std::wcschr(L"<>/\\\":;?*|,=`", *c) != nullptr)) {
      return false;
    }
  }
  return true;
}

Korb::ErrorStatus NyDbSymbolTableRecord::setName(const wchar_t* name) {
  if (!isWriteEnabled()) {
    return Korb::eNotOpenForWrite;
  }
  if (!isValidName(name)) {
    return Korb::eInvalidKey;
  }
  // A record that no live table owns has no names to be compared with yet; add makes that test
  // when it comes in.
  if (const auto* table = NyDbSymbolTable::cast(NyDbObjectAccess::findLive(ownerId()))) {
    NyDbObjectId other;
    // The lookup ignores case and may find this very record, so changing "Wall" to "WALL" is not a
    // duplicate.
    if (table->getAt(name, other) == Korb::eOk && other != objectId()) {
      return Korb::eDuplicateKey;
    }
  }
  requireWriteEnabled();
  name_ = name;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSymbolTableRecord::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbObject::dwgOutFields(filer); es != Korb::eOk) {
    return es;
  }
  filer->beginClass(NyDbSymbolTableRecord::desc());
  filer->writeString("name", name_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSymbolTableRecord::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbObject::dwgInFields(filer); es != Korb::eOk) {
    return es;
  }
  filer->beginClass(NyDbSymbolTableRecord::desc());
  return filer->readString("name", name_);
}

NyDbSymbolTable::NyDbSymbolTable() = default;
NyDbSymbolTable::~NyDbSymbolTable() = default;

const NyRxClass* NyDbSymbolTable::recordClass() const {
  return NyDbSymbolTableRecord::desc();
}

Korb::ErrorStatus NyDbSymbolTable::getAt(const wchar_t* name, NyDbObjectId& id, bool getErased) const {
  id = NyDbObjectId();
  if (name == nullptr) {
    return Korb::eKeyNotFound;
  }
  // The first match in list order wins. With getErased, an erased record can therefore be found
  // ahead of a live one that took over its name.
  for (const NyDbObjectId& recordId : records_) {
    const auto* record = NyDbSymbolTableRecord::cast(NyDbObjectAccess::find(recordId));
    if (record != nullptr && (getErased || !record->isErased()) && Korb::equalsNoCase(record->name(), name)) {
      id = recordId;
      return Korb::eOk;
    }
  }
  return Korb::eKeyNotFound;
}

Korb::ErrorStatus NyDbSymbolTable::getAt(const wchar_t* name, NyDbSymbolTableRecord*& record,
                                         NyDb::OpenMode mode, bool openErased) const {
  record = nullptr;
  NyDbObjectId id;
  if (const Korb::ErrorStatus es = getAt(name, id, openErased); es != Korb::eOk) {
    return es;
  }
  // The same openErased goes to the lookup and to the open, so that an erased record found by the
  // first is not refused by the second.
  return nydbOpenObject(record, id, mode, openErased);
}

bool NyDbSymbolTable::has(const wchar_t* name) const {
  NyDbObjectId id;
  return getAt(name, id) == Korb::eOk;
}

bool NyDbSymbolTable::has(const NyDbObjectId& id) const {
  // Both halves are needed: an id may be live but belong to another table, or be listed here but
  // erased.
  return std::find(records_.begin(), records_.end(), id) != records_.end() &&
         NyDbObjectAccess::findLive(id) != nullptr;
}

int NyDbSymbolTable::numRecords() const {
  return static_cast<int>(std::count_if(records_.begin(), records_.end(), [](const NyDbObjectId& id) {
    return NyDbObjectAccess::findLive(id) != nullptr;
  }));
}

Korb::ErrorStatus NyDbSymbolTable::add(NyDbObjectId& id, NyDbSymbolTableRecord* record) {
  // The id is cleared first, so every refusal below hands back a null id.
  id = NyDbObjectId();
  if (!isWriteEnabled()) {
    return Korb::eNotOpenForWrite;
  }
  if (!isDatabaseResident()) {
    return Korb::eNoDatabase;
  }
  if (record == nullptr) {
    return Korb::eNullPtr;
  }
  // Tables with their own kind of record are served by recordClass; classes derived from it are
  // accepted as well.
  if (!record->isKindOf(recordClass())) {
    return Korb::eWrongObjectType;
  }
  // A record already in a database has an owner, and adding it again would list it under two.
  if (record->isDatabaseResident()) {
    return Korb::eInvalidInput;
  }
  if (!NyDbSymbolTableRecord::isValidName(record->name().c_str())) {
    return Korb::eInvalidKey;
  }
  // Only live records count here, so the name of an erased one can be used again.
  if (has(record->name().c_str())) {
    return Korb::eDuplicateKey;
  }
  requireWriteEnabled();
  // The record gets its id from the database, so this comes before the list entry. recordAdded
  // runs last, when the record is resident and listed.
  id = NyDbObjectAccess::add(database(), record, objectId());
  records_.push_back(id);
  recordAdded(record);
  return Korb::eOk;
}

std::unique_ptr<NyDbSymbolTableIterator> NyDbSymbolTable::newIterator(bool skipErased) const {
  std::vector<NyDbObjectId> ids;
  for (const NyDbObjectId& id : records_) {
    if (!skipErased || NyDbObjectAccess::findLive(id) != nullptr) {
      ids.push_back(id);
    }
  }
  // The iterator owns a copy of the ids, so records added during a walk do not disturb it and are
  // not visited.
  return std::make_unique<NyDbSymbolTableIterator>(std::move(ids));
}

Korb::ErrorStatus NyDbSymbolTable::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbObject::dwgOutFields(filer); es != Korb::eOk) {
    return es;
  }
  // A copy carries the table's own fields but not its records. Undo snapshots use this filer too,
  // so undoing an add erases the record and leaves its id in the list.
  if (filer->filerType() == NyDb::kCopyFiler) {
    return Korb::eOk;
  }
  filer->beginClass(NyDbSymbolTable::desc());
  filer->writeJson("records", Korb::Db::ownedIdList(records_, *filer));
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSymbolTable::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbObject::dwgInFields(filer); es != Korb::eOk) {
    return es;
  }
  // This has to mirror dwgOutFields: a copy has no record list to read, and records_ must stay as
  // it is.
  if (filer->filerType() == NyDb::kCopyFiler) {
    return Korb::eOk;
  }
  filer->beginClass(NyDbSymbolTable::desc());
  return Korb::Db::readIdList(*filer, "records", records_);
}

Korb::ErrorStatus NyDbSymbolTableIterator::getRecordId(NyDbObjectId& id) const {
  // Past the end there is no id to index, so the position is tested before ids_ is touched.
  if (done()) {
    id = NyDbObjectId();
    return Korb::eKeyNotFound;
  }
  id = ids_[position_];
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSymbolTableIterator::getRecord(NyDbSymbolTableRecord*& record, NyDb::OpenMode mode,
                                                     bool openErased) const {
  record = nullptr;
  if (done()) {
    return Korb::eKeyNotFound;
  }
  return nydbOpenObject(record, ids_[position_], mode, openErased);
}
