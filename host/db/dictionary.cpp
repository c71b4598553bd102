/*
 * Maps names to object ids within one database and owns the objects set into it. Entries whose
 * object is erased stay in the list but count as absent, so they can return if the object is
 * unerased. Searches by key go through an index from folded keys to positions, built at the first
 * look-up, so code that moves entries or renames one calls entriesRearranged() afterwards. setAt,
 * remove and setName refuse a dictionary that is not open for write before they touch an entry.
 * Filing carries the entries as [key, id] pairs in list order.
 */
#include "hostapi/db/dictionary.h"

#include <algorithm>
#include <cwchar>

#include "host/db/object_access.h"
#include "host/testkit/failures.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/open_object.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/win/text.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbDictionary, NyDbObject)

NyDbDictionary::NyDbDictionary() = default;
NyDbDictionary::~NyDbDictionary() = default;

// "*A" passes and "A*B" does not. Spaces and characters beyond ASCII are allowed, unlike 0x7F and
// the control characters below 0x20.
bool NyDbDictionary::isValidKey(const wchar_t* key) {
  if (key == nullptr || *key == 0) {
    return false;
  }
  // A leading '*' marks the host's anonymous keys ("*MotionPath1").
  for (const wchar_t* c = key; *c != 0; ++c) {
    const bool leadingStar = *c == L'*' && c == key;
    if (*c < 0x20 || *c == 0x7F || (!leadingStar && std::wcschr(L"<>/\\\":;?*|,=`", *c) != nullptr)) {
      return false;
    }
  }
  return true;
}

namespace {

// A key as keys compare: ASCII letters in upper case.
std::wstring foldedKey(const wchar_t* key) {
  // The key must not be null. "Door" and "DOOR" meet as "DOOR", while letters beyond ASCII keep
  // their case and so stay different.
  std::wstring folded = key;
  for (wchar_t& c : folded) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
  }
  return folded;
}

}  // namespace

// Look-ups by key go through an index, so that a dictionary of many entries (a drawing's materials)
// is not searched from its start for every name.
const std::vector<std::size_t>& NyDbDictionary::positionsOf(const wchar_t* key) const {
  // Filled in entry order, so the positions under one key ascend and the earliest entry comes
  // first. The reference answered points into the index and is good only until the dictionary
  // changes.
  if (!keyIndexValid_) {
    keyIndex_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
      keyIndex_[foldedKey(entries_[i].key.c_str())].push_back(i);
    keyIndexValid_ = true;
  }
  // A shared empty list lets a miss be answered by reference too.
  static const std::vector<std::size_t> none;
  const auto found = keyIndex_.find(foldedKey(key));
  return found != keyIndex_.end() ? found->second : none;
}

std::vector<NyDbDictionary::Entry>::const_iterator NyDbDictionary::findLive(const wchar_t* key) const {
  if (key == nullptr) {
    return entries_.end();
  }
  // Where one key stands at several positions, the first one with a live object wins.
  for (const std::size_t position : positionsOf(key)) {
    if (NyDbObjectAccess::findLive(entries_[position].id) != nullptr) return entries_.begin() + position;
  }
  return entries_.end();
}

std::vector<NyDbDictionary::Entry>::iterator NyDbDictionary::findAny(const wchar_t* key) {
  // A live entry wins over an erased one under the same key.
  auto live = findLive(key);
  if (live != entries_.end()) {
    // findLive answers a const_iterator; the distance turns it into one that setAt can write
    // through.
    return entries_.begin() + (live - entries_.cbegin());
  }
  if (key == nullptr) return entries_.end();
  const std::vector<std::size_t>& positions = positionsOf(key);
  // An erased entry is offered so that setAt overwrites it instead of adding a second entry under
  // the key.
  return positions.empty() ? entries_.end() : entries_.begin() + positions.front();
}

Korb::ErrorStatus NyDbDictionary::getAt(const wchar_t* key, NyDbObjectId& id) const {
  auto it = findLive(key);
  if (it == entries_.end()) {
    // Nulled on a miss, so that the caller does not go on with an older id.
    id = NyDbObjectId();
    return Korb::eKeyNotFound;
  }
  id = it->id;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbDictionary::getAt(const wchar_t* key, NyDbObject*& object, NyDb::OpenMode mode) const {
  object = nullptr;
  NyDbObjectId id;
  if (const Korb::ErrorStatus es = getAt(key, id); es != Korb::eOk) {
    return es;
  }
  // A key that is found is not enough: opening the object can still fail, and that status goes to
  // the caller.
  return nydbOpenNyDbObject(object, id, mode);
}

// Walks the entries, since the index knows only keys. The key is left unchanged when the id is not
// listed or its object is erased.
Korb::ErrorStatus NyDbDictionary::nameAt(const NyDbObjectId& id, std::wstring& key) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.id == id && NyDbObjectAccess::findLive(e.id) != nullptr;
  });
  if (it == entries_.end()) {
    return Korb::eKeyNotFound;
  }
  key = it->key;
  return Korb::eOk;
}

bool NyDbDictionary::has(const wchar_t* key) const {
  return findLive(key) != entries_.end();
}

bool NyDbDictionary::has(const NyDbObjectId& id) const {
  std::wstring key;
  return nameAt(id, key) == Korb::eOk;
}

// Can be smaller than entries_.size(), which counts erased entries too.
int NyDbDictionary::numEntries() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
    return NyDbObjectAccess::findLive(e.id) != nullptr;
  }));
}

// The refusals come before the first change, so a failed call leaves the dictionary and the object
// as they were and the id null.
Korb::ErrorStatus NyDbDictionary::setAt(const wchar_t* key, NyDbObject* object, NyDbObjectId& id) {
  id = NyDbObjectId();
  if (!isWriteEnabled()) {
    return Korb::eNotOpenForWrite;
  }
  if (!isDatabaseResident()) {
    return Korb::eNoDatabase;
  }
  if (object == nullptr) {
    return Korb::eNullPtr;
  }
  // shouldFail lets a test make this key fail. It stands after isValidKey, so that a null key is
  // not joined to the text.
  if (!isValidKey(key) || Korb::Testkit::shouldFail(std::wstring(L"dictionarySetAt:") + key)) {
    return Korb::eInvalidKey;
  }
  // A dictionary cannot hold itself, and an object that lives in another database cannot be owned
  // here.
  if (object == this || (object->isDatabaseResident() && object->database() != database())) {
    return Korb::eInvalidObjectId;
  }
  requireWriteEnabled();
  // An object without a database is added to this one; an object already in it keeps its id and
  // only changes its owner.
  const NyDbObjectId newId = object->isDatabaseResident()
                                 ? object->objectId()
                                 : NyDbObjectAccess::add(database(), object, objectId());
  NyDbObjectAccess::setOwner(object, objectId());
  auto existing = findAny(key);
  if (existing == entries_.end()) {
    entries_.push_back({key, newId});
    // Appending moves no position, so a valid index is extended and need not be rebuilt.
    if (keyIndexValid_) keyIndex_[foldedKey(key)].push_back(entries_.size() - 1);
  } else {
    // The displaced object is erased, but not when the same object is set again under its own key.
    // The index needs no change: the old and new key fold alike and the position stays.
    NyDbObject* replaced = NyDbObjectAccess::findLive(existing->id);
    if (replaced != nullptr && existing->id != newId) {
      NyDbObjectAccess::setErased(replaced, true);
    }
    *existing = {key, newId};
  }
  id = newId;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbDictionary::remove(const wchar_t* key) {
  NyDbObjectId id;
  return remove(key, id);
}

Korb::ErrorStatus NyDbDictionary::remove(const wchar_t* key, NyDbObjectId& id) {
  id = NyDbObjectId();
  if (!isWriteEnabled()) {
    return Korb::eNotOpenForWrite;
  }
  auto it = findLive(key);
  if (it == entries_.end()) {
    return Korb::eKeyNotFound;
  }
  // Copied before the call, because remove(id) still uses its argument after erasing the entry,
  // when a reference into entries_ would show another entry or none.
  id = it->id;
  return remove(id);
}

Korb::ErrorStatus NyDbDictionary::remove(const NyDbObjectId& id) {
  if (!isWriteEnabled()) {
    return Korb::eNotOpenForWrite;
  }
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
  // The entry of an erased object is left in place and reported as not found.
  if (it == entries_.end() || NyDbObjectAccess::findLive(id) == nullptr) {
    return Korb::eKeyNotFound;
  }
  requireWriteEnabled();
  entries_.erase(it);
  entriesRearranged();
  // The object is not erased, it just loses its owner, and that only if the owner is still this
  // dictionary: another container may have taken it over.
  if (NyDbObject* object = NyDbObjectAccess::find(id); object != nullptr && object->ownerId() == objectId()) {
    NyDbObjectAccess::setOwner(object, NyDbObjectId());
  }
  return Korb::eOk;
}

Korb::ErrorStatus NyDbDictionary::setName(const wchar_t* oldKey, const wchar_t* newKey) {
  if (!isWriteEnabled()) {
    return Korb::eNotOpenForWrite;
  }
  auto it = findLive(oldKey);
  if (it == entries_.end()) {
    return Korb::eKeyNotFound;
  }
  const NyDbObjectId id = it->id;
  const Korb::ErrorStatus es = renameEntry(id, newKey);
  if (es == Korb::eOk) {
    requireWriteEnabled();
  }
  return es;
}

Korb::ErrorStatus NyDbDictionary::renameEntry(const NyDbObjectId& id, const wchar_t* newKey) {
  if (!isValidKey(newKey)) {
    return Korb::eInvalidKey;
  }
  auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
  if (entry == entries_.end()) {
    return Korb::eKeyNotFound;
  }
  auto taken = findLive(newKey);
  // An entry's own key does not block it, so "door" can become "DOOR". An erased entry does not
  // block the name either.
  if (taken != entries_.end() && taken->id != id) {
    return Korb::eDuplicateKey;
  }
  entry->key = newKey;
  // An erased entry under the new key would come back beside this one if it were unerased.
  std::erase_if(entries_, [&](const Entry& e) { return e.id != id && Korb::equalsNoCase(e.key, newKey); });
  entriesRearranged();
  return Korb::eOk;
}

// The iterator gets a copy of the live entries, so later changes to the dictionary do not disturb
// a walk.
std::unique_ptr<NyDbDictionaryIterator> NyDbDictionary::newIterator() const {
  std::vector<NyDbDictionaryIterator::Entry> live;
  for (const Entry& e : entries_) {
    if (NyDbObjectAccess::findLive(e.id) != nullptr) {
      live.push_back({e.key, e.id});
    }
  }
  return std::make_unique<NyDbDictionaryIterator>(std::move(live));
}

Korb::ErrorStatus NyDbDictionaryIterator::getObject(NyDbObject*& object, NyDb::OpenMode mode) const {
  object = nullptr;
  if (done()) {
    return Korb::eKeyNotFound;
  }
  return nydbOpenNyDbObject(object, entries_[position_].id, mode);
}

// The entries are written as [key, id] pairs; a copy of a dictionary does not take its entries
// (they have one owner).
Korb::ErrorStatus NyDbDictionary::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbObject::dwgOutFields(filer); es != Korb::eOk) {
    return es;
  }
  if (filer->filerType() == NyDb::kCopyFiler) {
    return Korb::eOk;
  }
  filer->beginClass(NyDbDictionary::desc());
  NyDbJson list = NyDbJson::array();
  for (const Entry& e : entries_) {
    // The id filer is given erased entries too; the others get live ones only.
    const bool live = NyDbObjectAccess::findLive(e.id) != nullptr;
    if (live || filer->filerType() == NyDb::kIdFiler) {
      list.push_back(NyDbJson::array({Korb::toUtf8(e.key), filer->idValue(e.id, NyDb::kOwnershipRef)}));
    }
  }
  filer->writeJson("entries", std::move(list));
  return Korb::eOk;
}

Korb::ErrorStatus NyDbDictionary::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbObject::dwgInFields(filer); es != Korb::eOk) {
    return es;
  }
  if (filer->filerType() == NyDb::kCopyFiler) {
    return Korb::eOk;
  }
  filer->beginClass(NyDbDictionary::desc());
  NyDbJson list;
  filer->readJson("entries", list);
  // Without a list the present entries stay as they are.
  if (list.is_null()) {
    return Korb::eOk;
  }
  if (!list.is_array()) {
    return filer->fail("entries", L"a list of [key, id] pairs was expected");
  }
  // Gathered aside, so that a bad pair leaves entries_ unchanged. Pairs with a null id, which name
  // no object, are dropped.
  std::vector<Entry> read;
  for (const NyDbJson& pair : list) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string()) {
      return filer->fail("entries", L"a [key, id] pair was expected");
    }
    Entry entry{Korb::fromUtf8(pair[0].get<std::string>()), {}};
    if (const Korb::ErrorStatus es = filer->idFromValue(pair[1], entry.id, "entries"); es != Korb::eOk) {
      return es;
    }
    if (!entry.id.isNull()) {
      read.push_back(std::move(entry));
    }
  }
  entries_ = std::move(read);
  entriesRearranged();
  return Korb::eOk;
}
