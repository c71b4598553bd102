/*
 * Owns the objects of a drawing, finds them by handle and keeps the header variables. An object
 * enters through adopt, which gives it its id, made of the database's serial and a handle, and
 * files it in the owning map and in a fast index. Named records such as layer zero or model space
 * are looked up by name on each call, starting from the stored table ids. Header values live under
 * upper-case names in a variant that keeps their type.
 */
#include "hostapi/db/database.h"

#include <algorithm>
#include <cmath>

#include "host/db/database_classes.h"
#include "host/db/database_registry.h"
#include "host/db/object_access.h"
#include "host/db/undo_record.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/material.h"
#include "hostapi/db/object.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/win/text.h"

NYRX_DEFINE_MEMBERS(NyDbDatabase, NyRxObject)

NyDbDatabase::NyDbDatabase(bool buildDefaultDrawing) {
  Korb::Db::registerDatabaseClasses();
  // The serial goes into every id that adopt makes, so it must be set before the default drawing
  // adds objects.
  serial_ = Korb::Db::registerDatabase(this);
  setDefaultHeader();
  if (buildDefaultDrawing) {
    // The parameter hides the method of the same name, hence this->.
    this->buildDefaultDrawing();
  }
}

NyDbDatabase::~NyDbDatabase() {
  // Goodbyes go out before anything is torn down, while all the objects still exist and the
  // database is still registered.
  for (auto& [handle, object] : objects_) {
    object->sendGoodbye();
  }
  if (nydbHostApplicationServices()->workingDatabase() == this) {
    nydbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
  Korb::Db::unregisterDatabase(serial_);
  Korb::Db::UndoRecord::forget(*this);
  // The indexes hold plain pointers into objects_, so they are emptied before the owner destroys
  // the objects.
  denseIndex_.clear();
  sparseIndex_.clear();
  objects_.clear();
}

void NyDbDatabase::setDefaultHeader() {
  header_.clear();
  // The braces fix the variant's alternative as short; a bare 1 would be an int.
  header_[L"INSUNITS"] = short{1};
  header_[L"LUNITS"] = short{2};
  header_[L"MEASUREMENT"] = short{0};
  header_[L"LIMMIN"] = std::array<double, 3>{0.0, 0.0, 0.0};
  header_[L"LIMMAX"] = std::array<double, 3>{12.0, 9.0, 0.0};
}

void NyDbDatabase::clear() {
  denseIndex_.clear();
  sparseIndex_.clear();
  objects_.clear();
  // Handles start again from 1 while serial_ stays, since the database remains registered. The
  // table ids become null and need setting anew.
  handseed_ = NyDbHandle(1);
  namedObjects_ = layerTable_ = regAppTable_ = blockTable_ = viewportTable_ = viewTable_ = NyDbObjectId();
  setDefaultHeader();
}

NyDbObject* NyDbDatabase::objectAt(std::uint64_t handle) const {
  // Low handles index a vector directly, and gaps in it hold null. A low handle beyond its size
  // was never filed, so the map is searched only from kDenseHandles upwards.
  if (handle < denseIndex_.size()) return denseIndex_[handle];
  if (handle < kDenseHandles) return nullptr;
  const auto it = sparseIndex_.find(handle);
  return it != sparseIndex_.end() ? it->second : nullptr;
}

NyDbObjectId NyDbDatabase::adopt(NyDbObject* object, const NyDbObjectId& owner, std::uint64_t handle) {
  // Zero asks for the next free number from handseed_; any other value is used as given, without
  // moving handseed_.
  if (handle == 0) {
    handle = handseed_.value();
    ++handseed_;
  }
  object->database_ = this;
  object->id_ = NyDbObjectId::fromParts(serial_, handle);
  object->ownerId_ = owner;
  const NyDbObjectId id = object->id_;
  if (!objects_.emplace(handle, std::unique_ptr<NyDbObject>(object)).second) return id;
  if (handle >= kDenseHandles) {
    sparseIndex_.emplace(handle, object);
    return id;
  }
  if (handle >= denseIndex_.size()) {
    // Grows at least twofold to keep repeated adds cheap, but never past kDenseHandles. With 100
    // entries, handle 100 gives 200 entries and handle 500 gives 501, if the cap allows.
    denseIndex_.resize(
        std::min<std::uint64_t>(std::max<std::uint64_t>(handle + 1, denseIndex_.size() * 2), kDenseHandles));
  }
  denseIndex_[handle] = object;
  return id;
}

Korb::ErrorStatus NyDbDatabase::addNyDbObject(NyDbObjectId& id, NyDbObject* object) {
  // The id is cleared first, so a refused call leaves a null id and not an old one.
  id = NyDbObjectId();
  if (object == nullptr) {
    return Korb::eNullPtr;
  }
  // An object that already belongs to a database is refused, since it can have only one owner and
  // one id.
  if (object->isDatabaseResident()) {
    return Korb::eInvalidInput;
  }
  id = NyDbObjectAccess::add(this, object, NyDbObjectId());
  return Korb::eOk;
}

// An unknown handle sets id to null as well as returning eKeyNotFound.
Korb::ErrorStatus NyDbDatabase::getNyDbObjectId(NyDbObjectId& id, const NyDbHandle& handle) const {
  const NyDbObject* object = objectAt(handle.value());
  id = object != nullptr ? object->objectId() : NyDbObjectId();
  return object != nullptr ? Korb::eOk : Korb::eKeyNotFound;
}

namespace {

NyDbObjectId recordOf(const NyDbObjectId& tableId, const wchar_t* name) {
  NyDbObjectId id;
  // The id stays null when the table is not there or is of another class.
  if (const auto* table = NyDbSymbolTable::cast(NyDbObjectAccess::findLive(tableId))) {
    table->getAt(name, id);
  }
  return id;
}

NyDbObjectId entryOf(const NyDbObjectId& dictionaryId, const wchar_t* key) {
  NyDbObjectId id;
  if (const auto* dictionary = NyDbDictionary::cast(NyDbObjectAccess::findLive(dictionaryId))) {
    dictionary->getAt(key, id);
  }
  return id;
}

}  // namespace

NyDbObjectId NyDbDatabase::layerZero() const {
  return recordOf(layerTable_, L"0");
}
NyDbObjectId NyDbDatabase::modelSpaceId() const {
  return recordOf(blockTable_, NYDB_MODEL_SPACE);
}
NyDbObjectId NyDbDatabase::paperSpaceId() const {
  return recordOf(blockTable_, NYDB_PAPER_SPACE);
}
NyDbObjectId NyDbDatabase::currentViewportTableRecordId() const {
  return recordOf(viewportTable_, NYDB_ACTIVE_VIEWPORT);
}
bool NyDbDatabase::hasRegisteredApplication(const wchar_t* name) const {
  return !recordOf(regAppTable_, name).isNull();
}

NyDbObjectId NyDbDatabase::materialDictionaryId() const {
  return entryOf(namedObjects_, NYDB_MATERIAL_DICTIONARY);
}
NyDbObjectId NyDbDatabase::byBlockMaterial() const {
  // Two lookups in a row: the material dictionary by its key, then the material inside it.
  return entryOf(materialDictionaryId(), NYDB_BYBLOCK_MATERIAL);
}
NyDbObjectId NyDbDatabase::byLayerMaterial() const {
  return entryOf(materialDictionaryId(), NYDB_BYLAYER_MATERIAL);
}
NyDbObjectId NyDbDatabase::globalMaterial() const {
  return entryOf(materialDictionaryId(), NYDB_GLOBAL_MATERIAL);
}

bool NyDbDatabase::getHeaderValue(const wchar_t* name, NyDbHeaderValue& value) const {
  if (name == nullptr) {
    return false;
  }
  // Names are upper-cased here and in setHeaderValue, so "insunits" finds INSUNITS.
  auto it = header_.find(Korb::upperAscii(name));
  if (it == header_.end()) {
    return false;
  }
  value = it->second;
  return true;
}

Korb::ErrorStatus NyDbDatabase::setHeaderValue(const wchar_t* name, const NyDbHeaderValue& value) {
  // An empty variant is refused, so a name that is present has a value.
  if (name == nullptr || *name == 0 || std::holds_alternative<std::monostate>(value)) {
    return Korb::eInvalidInput;
  }
  header_[Korb::upperAscii(name)] = value;
  return Korb::eOk;
}

std::vector<std::wstring> NyDbDatabase::headerNames() const {
  std::vector<std::wstring> names;
  for (const auto& [name, value] : header_) {
    names.push_back(name);
  }
  return names;
}

short NyDbDatabase::shortHeader(const wchar_t* name, short fallback) const {
  NyDbHeaderValue value;
  if (!getHeaderValue(name, value)) {
    return fallback;
  }
  if (const auto* s = std::get_if<short>(&value)) return *s;
  if (const auto* i = std::get_if<int>(&value)) return static_cast<short>(*i);
  // Truncates towards zero: 2.9 gives 2 and -2.9 gives -2. Values that are not numbers give the
  // fallback.
  if (const auto* d = std::get_if<double>(&value)) return static_cast<short>(std::trunc(*d));
  return fallback;
}

NyGePoint2d NyDbDatabase::pointHeader(const wchar_t* name, NyGePoint2d fallback) const {
  NyDbHeaderValue value;
  if (getHeaderValue(name, value)) {
    if (const auto* p = std::get_if<std::array<double, 3>>(&value)) {
      return {(*p)[0], (*p)[1]};
    }
  }
  return fallback;
}

// Stored as three numbers with z at 0, the form that pointHeader looks for.
Korb::ErrorStatus NyDbDatabase::setPointHeader(const wchar_t* name, const NyGePoint2d& point) {
  return setHeaderValue(name, std::array<double, 3>{point.x, point.y, 0.0});
}
