/*
 * Keeps keyword and value records in dictionaries nested inside a drawing and finds them again by
 * name. Each call walks from the drawing's named objects to the dictionary it needs. Reads take
 * what is there, while writes make missing dictionaries on the way. A record passes through
 * StoredFields, which turns the flat item list into ordered fields and back. Nothing is cached
 * between calls, and the database reference is the only state.
 */
#include "host/legacyrender/legacy_light_store.h"

#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/regapp_table.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/db/xrecord.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/legacyrender/legacy_render_services.h"

namespace Korb::LegacyRender {
namespace {

using namespace ::LegacyRender;

// Serves both as the dictionary's key and as the registered application's name, so a change
// affects both and hides records already stored in drawings.
constexpr const wchar_t* kStoreKey = L"QEL_RENDER";
constexpr const wchar_t* kLightsKey = L"LIGHTS";

// The dictionary under the key, made when asked for and missing; a null id when there is none.
NyDbObjectId childDictionary(const NyDbObjectId& parentId, const wchar_t* key, bool create) {
  // Opened for writing only when a dictionary may have to be added, so a plain lookup asks for no
  // write access.
  NyDbObjectPointer<NyDbDictionary> parent(parentId, create ? NyDb::kForWrite : NyDb::kForRead);
  if (parent.openStatus() != Korb::eOk) return {};
  NyDbObjectId id;
  if (parent->getAt(key, id) == Korb::eOk) return id;
  if (!create) return {};
  auto* made = new NyDbDictionary();
  // Until the parent accepts the new dictionary it belongs to this function, hence the delete on
  // refusal. Afterwards it is only closed.
  if (parent->setAt(key, made, id) != Korb::eOk) {
    delete made;
    return {};
  }
  made->close();
  return id;
}

NyDbObjectId storeDictionary(const NyDbDatabase& database, bool create) {
  return childDictionary(database.namedObjectsDictionaryId(), kStoreKey, create);
}

NyDbObjectId lightsDictionary(const NyDbDatabase& database, bool create) {
  const NyDbObjectId store = storeDictionary(database, create);
  // A null store id is handed on at once, so no lookup is tried below a missing parent.
  return store.isNull() ? store : childDictionary(store, kLightsKey, create);
}

// A missing key and an unusable record give different statuses, and newLight relies on that to
// tell a free name from a taken one. The fields are assigned only on success, so a failed read
// leaves the caller's untouched.
int readRecord(const NyDbObjectId& dictionaryId, const wchar_t* key, StoredFields& fields) {
  NyDbObjectPointer<NyDbDictionary> dictionary(dictionaryId, NyDb::kForRead);
  NyDbObjectId id;
  if (dictionary.openStatus() != Korb::eOk || dictionary->getAt(key, id) != Korb::eOk) return kNoSuchLight;
  NyDbObjectPointer<NyDbXrecord> record(id, NyDb::kForRead);
  if (record.openStatus() != Korb::eOk) return kBrokenRecord;
  std::optional<StoredFields> read = StoredFields::fromItems(record->items());
  if (!read) return kBrokenRecord;
  fields = std::move(*read);
  return 0;
}

// A new record under the key; one there already is replaced in its place.
int writeRecord(const NyDbObjectId& dictionaryId, const wchar_t* key, const StoredFields& fields) {
  NyDbObjectPointer<NyDbDictionary> dictionary(dictionaryId, NyDb::kForWrite);
  if (dictionary.openStatus() != Korb::eOk) return kNoDrawing;
  resbuf* chain = nydbChainFromItems(fields.toItems());
  auto* record = new NyDbXrecord();
  // The status is held back so that the chain is released on both the good and the failed path.
  const Korb::ErrorStatus filled = record->setFromRbChain(chain);
  nyutRelRb(chain);
  NyDbObjectId id;
  // The order matters: a record that could not be filled never reaches setAt, so the entry already
  // under the key stays.
  if (filled != Korb::eOk || dictionary->setAt(key, record, id) != Korb::eOk) {
    delete record;
    return kStoreRefused;
  }
  record->close();
  return 0;
}

void registerLegacyApplication(NyDbDatabase& database) {
  if (database.hasRegisteredApplication(kStoreKey)) return;
  NyDbObjectPointer<NyDbRegAppTable> table(database.regAppTableId(), NyDb::kForWrite);
  // Failure is silent here, so the write that led to this call still reports success.
  if (table.openStatus() != Korb::eOk) return;
  auto* record = new NyDbRegAppTableRecord();
  record->setName(kStoreKey);
  if (table->add(record) != Korb::eOk) {
    delete record;
    return;
  }
  record->close();
}

}  // namespace

// The pointer leads into the vector itself, so a later set that adds a field can leave it
// dangling.
const NyDbResbufItem* StoredFields::find(const std::wstring& keyword) const {
  for (const auto& [key, value] : fields_) {
    if (key == keyword) return &value;
  }
  return nullptr;
}

// A known keyword keeps its place and takes the new value. Setting A=1, B=2, A=3 therefore leaves
// A=3, B=2.
void StoredFields::set(const std::wstring& keyword, NyDbResbufItem value) {
  for (auto& [key, held] : fields_) {
    if (key == keyword) {
      held = std::move(value);
      return;
    }
  }
  fields_.emplace_back(keyword, std::move(value));
}

std::optional<StoredFields> StoredFields::fromItems(const NyDbResbufItems& items) {
  // An odd count leaves a keyword without its value. An empty list passes and gives empty fields,
  // not nullopt.
  if (items.size() % 2 != 0) return std::nullopt;
  StoredFields fields;
  for (std::size_t i = 0; i < items.size(); i += 2) {
    const auto* keyword = std::get_if<std::wstring>(&items[i].value);
    // One bad keyword refuses the whole record, so no half-read fields get out.
    if (items[i].code != RTSTR || keyword == nullptr) return std::nullopt;
    fields.set(*keyword, items[i + 1]);
  }
  return fields;
}

NyDbResbufItems StoredFields::toItems() const {
  NyDbResbufItems items;
  for (const auto& [key, value] : fields_) {
    items.push_back({static_cast<short>(RTSTR), key});
    items.push_back(value);
  }
  return items;
}

std::vector<std::wstring> LightStore::names() const {
  std::vector<std::wstring> names;
  NyDbObjectPointer<NyDbDictionary> lights(lightsDictionary(database_, false), NyDb::kForRead);
  if (lights.openStatus() != Korb::eOk) return names;
  for (auto it = lights->newIterator(); !it->done(); it->next()) names.emplace_back(it->name());
  return names;
}

int LightStore::read(const std::wstring& name, StoredFields& fields) const {
  return readRecord(lightsDictionary(database_, false), name.c_str(), fields);
}

int LightStore::write(const std::wstring& name, const StoredFields& fields) {
  const NyDbObjectId lights = lightsDictionary(database_, true);
  if (lights.isNull()) return kNoDrawing;
  const int status = writeRecord(lights, name.c_str(), fields);
  // Registered only after the record is in, so a refused write leaves the application table alone.
  if (status == 0) registerLegacyApplication(database_);
  return status;
}

int LightStore::remove(const std::wstring& name) {
  NyDbObjectPointer<NyDbDictionary> lights(lightsDictionary(database_, false), NyDb::kForWrite);
  NyDbObjectId id;
  // The dictionary entry goes first and yields the record's id. Once the name is gone the light
  // counts as removed, even if the record cannot then be opened for erasing.
  if (lights.openStatus() != Korb::eOk || lights->remove(name.c_str(), id) != Korb::eOk) return kNoSuchLight;
  NyDbObjectPointer<NyDbObject> record(id, NyDb::kForWrite);
  if (record.openStatus() == Korb::eOk) record->erase();
  return 0;
}

int LightStore::rename(const std::wstring& name, const std::wstring& newName) {
  NyDbObjectPointer<NyDbDictionary> lights(lightsDictionary(database_, false), NyDb::kForWrite);
  if (lights.openStatus() != Korb::eOk) return kNoSuchLight;
  // Only the key changes. The record and its fields are not opened.
  switch (lights->setName(name.c_str(), newName.c_str())) {
    case Korb::eOk:
      return 0;
    case Korb::eKeyNotFound:
      return kNoSuchLight;
    case Korb::eDuplicateKey:
      return kNameTaken;
    default:
      return kStoreRefused;
  }
}

StoredFields LightStore::readSetting(const wchar_t* key) const {
  StoredFields fields;
  // The status is dropped on purpose: a missing or broken record leaves the fields empty, and the
  // caller falls back on its defaults.
  readRecord(storeDictionary(database_, false), key, fields);
  return fields;
}

int LightStore::writeSetting(const wchar_t* key, const StoredFields& fields) {
  const NyDbObjectId store = storeDictionary(database_, true);
  return store.isNull() ? kNoDrawing : writeRecord(store, key, fields);
}

}  // namespace Korb::LegacyRender
