#include <algorithm>
#include <memory>
#include <set>
#include <unordered_set>

#include "host/db/object_access.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/object_reactor.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/data_item_collection.h"

NyDiDataItemCollectionReactor::~NyDiDataItemCollectionReactor() = default;
NyDiDataItemCollection::~NyDiDataItemCollection() = default;

void NyDiDataItemCollection::addReactor(NyDiDataItemCollectionReactor* reactor) {
  if (reactor == nullptr || hasReactor(reactor)) return;
  reactors_.push_back(reactor);
  reactorsChanged();
}

void NyDiDataItemCollection::removeReactor(NyDiDataItemCollectionReactor* reactor) {
  reactors_.erase(std::remove(reactors_.begin(), reactors_.end(), reactor), reactors_.end());
  reactorsChanged();
}

bool NyDiDataItemCollection::hasReactor(const NyDiDataItemCollectionReactor* reactor) const {
  return std::find(reactors_.begin(), reactors_.end(), reactor) != reactors_.end();
}

void NyDiDataItemCollection::tellAdded(const std::vector<NyDbObjectId>& ids) {
  const auto told = reactors_;
  if (!ids.empty())
    for (auto* r : told) r->itemsAdded(this, ids);
}

void NyDiDataItemCollection::tellRemoved(const std::vector<NyDbObjectId>& ids) {
  const auto told = reactors_;
  if (!ids.empty())
    for (auto* r : told) r->itemsRemoved(this, ids);
}

void NyDiDataItemCollection::tellModified(const std::vector<NyDbObjectId>& ids) {
  const auto told = reactors_;
  if (!ids.empty())
    for (auto* r : told) r->itemsModified(this, ids);
}

namespace {

// The ids of a that b does not hold, in a's order.
std::vector<NyDbObjectId> difference(const std::vector<NyDbObjectId>& a, const std::vector<NyDbObjectId>& b) {
  const std::unordered_set<NyDbObjectId> held(b.begin(), b.end());
  std::vector<NyDbObjectId> out;
  for (const NyDbObjectId& id : a) {
    if (!held.contains(id)) out.push_back(id);
  }
  return out;
}

// The materials of the working drawing. It follows the material dictionary of the drawing that was
// working when it was last asked or given a reactor, through object reactors on the dictionary and
// on each material.
class MaterialCollection final : public NyDiDataItemCollection, private NyDbObjectReactor {
 public:
  const wchar_t* name() const override { return NYDI_MATERIAL_COLLECTION; }
  std::vector<NyDbObjectId> items() const override {
    const_cast<MaterialCollection*>(this)->follow();
    return known_;
  }

 private:
  void reactorsChanged() override { follow(); }

  static std::vector<NyDbObjectId> materialsOf(const NyDbObjectId& dictionaryId) {
    std::vector<NyDbObjectId> ids;
    NyDbObjectPointer<NyDbDictionary> dictionary(dictionaryId, NyDb::kForRead);
    if (dictionary.openStatus() != Korb::eOk) return ids;
    for (auto it = dictionary->newIterator(); !it->done(); it->next()) ids.push_back(it->objectId());
    return ids;
  }

  void watch(const NyDbObjectId& id) {
    // A material added a moment ago is still open for write by its maker: closing a notify open of
    // it would end the maker's open, so it takes the reactor as it is.
    if (NyDbObject* writing = NyDbObjectAccess::findLive(id);
        writing != nullptr && writing->isWriteEnabled()) {
      writing->addReactor(this);
      return;
    }
    NyDbObjectPointer<NyDbObject> object(id, NyDb::kForNotify);
    if (object.openStatus() == Korb::eOk) object->addReactor(this);
  }

  // Watches the working drawing's dictionary and materials, and tells what changed since last time.
  void follow() {
    NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
    const NyDbObjectId dictionary = working != nullptr ? working->materialDictionaryId() : NyDbObjectId();
    if (dictionary != dictionary_) {
      dictionary_ = dictionary;
      known_.clear();
      knownSet_.clear();
      if (!dictionary.isNull()) watch(dictionary);
    }
    const std::vector<NyDbObjectId> now = materialsOf(dictionary_);
    const std::unordered_set<NyDbObjectId> nowSet(now.begin(), now.end());
    // Materials told as erased already are no longer known and are not told again.
    std::vector<NyDbObjectId> added, removed;
    for (const NyDbObjectId& id : now) {
      if (!knownSet_.contains(id)) added.push_back(id);
    }
    for (const NyDbObjectId& id : known_) {
      if (knownSet_.contains(id) && !nowSet.contains(id)) removed.push_back(id);
    }
    for (const NyDbObjectId& id : added) watch(id);
    known_ = now;
    knownSet_ = nowSet;
    tellRemoved(removed);
    tellAdded(added);
  }

  void objectModified(const NyDbObject* object) override {
    if (object->objectId() == dictionary_) {
      follow();
    } else if (knownSet_.contains(object->objectId())) {
      tellModified({object->objectId()});
    }
  }
  // A material erased is told at once without reading the dictionary again, so that erasing many
  // (a purge) costs each one only its own notice; the list drops it when it is next read.
  void objectErased(const NyDbObject* object, bool erasing) override {
    if (erasing && knownSet_.erase(object->objectId()) > 0) {
      tellRemoved({object->objectId()});
      return;
    }
    follow();
  }

  NyDbObjectId dictionary_;
  std::vector<NyDbObjectId> known_;
  std::unordered_set<NyDbObjectId> knownSet_;
};

class SelectedItems final : public NyDiDataItemCollection {
 public:
  const wchar_t* name() const override { return NYDI_SELECTED_ITEMS_COLLECTION; }
  std::vector<NyDbObjectId> items() const override { return items_; }
  void set(const std::vector<NyDbObjectId>& ids) {
    const std::vector<NyDbObjectId> added = difference(ids, items_), removed = difference(items_, ids);
    items_ = ids;
    tellRemoved(removed);
    tellAdded(added);
  }

 private:
  std::vector<NyDbObjectId> items_;
};

MaterialCollection& materialCollection() {
  static MaterialCollection collection;
  return collection;
}

SelectedItems& selectedItems() {
  static SelectedItems collection;
  return collection;
}

}  // namespace

NyDiDataItemCollection* nydiGetKnownCollection(const wchar_t* name) {
  if (name == nullptr) return nullptr;
  const std::wstring wanted = name;
  if (wanted == NYDI_MATERIAL_COLLECTION) return &materialCollection();
  if (wanted == NYDI_SELECTED_ITEMS_COLLECTION) return &selectedItems();
  return nullptr;
}

void nydiSetSelectedItems(const std::vector<NyDbObjectId>& ids) {
  selectedItems().set(ids);
}
