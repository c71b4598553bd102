/*
 * Keeps the state of a database object and tells its reactors what happened to it. A write open
 * raises writing_, changes pass requireWriteEnabled or set modified_ themselves, and close or
 * downgradeOpen ends the write and hands the gathered flags to sendWriteNotices. Objects outside a
 * database are not counted as open, so close, upgradeOpen and downgradeOpen succeed on them
 * without doing anything. dwgOutFields and dwgInFields carry the extension dictionary and the
 * extended data; copyFrom joins the two through a copy filer, for which this base part writes and
 * reads nothing.
 */
#include "hostapi/db/object.h"

#include <algorithm>

#include "host/db/object_access.h"
#include "host/db/resbuf_json.h"
#include "host/db/undo_record.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/object_reactor.h"
#include "hostapi/db/regapp_table.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/win/text.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbObject, NyRxObject)

NyDbObject::NyDbObject() = default;

// A resident object has said goodbye before its database deletes it; a new object deleted by its
// maker says it here, when only its base part is left.
NyDbObject::~NyDbObject() {
  sendGoodbye();
}

// Records the owner here and nowhere else: the new owner's own entries are not touched, so it has
// to name this object by itself. Erasing spreads from an owner to an object only when both sides
// agree.
Korb::ErrorStatus NyDbObject::setOwnerId(const NyDbObjectId& ownerId) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) {
    return es;
  }
  ownerId_ = ownerId;
  return Korb::eOk;
}

// One call ends one open. When several kinds overlap, the write goes first, then a reader, then a
// notify open; with none left the call is refused.
Korb::ErrorStatus NyDbObject::close() {
  if (!isDatabaseResident()) {
    return Korb::eOk;
  }
  if (writing_) {
    // Cleared before the notices go out, so that a reactor can open the object again from within
    // them.
    writing_ = false;
    sendWriteNotices();
    return Korb::eOk;
  }
  if (readers_ > 0) {
    --readers_;
    return Korb::eOk;
  }
  if (notifiers_ > 0) {
    --notifiers_;
    return Korb::eOk;
  }
  return Korb::eInvalidInput;
}

// Turns the caller's read open into a write open, which needs it to be the sole reader: with two
// readers the other one would see the object change under it. The checks come before the first
// change, so after a refusal the object is still open for read.
Korb::ErrorStatus NyDbObject::upgradeOpen() {
  if (!isDatabaseResident()) {
    return Korb::eOk;
  }
  if (writing_) {
    return Korb::eWasOpenForWrite;
  }
  if (readers_ == 0) {
    return Korb::eInvalidInput;
  }
  if (readers_ > 1) {
    return Korb::eWasOpenForRead;
  }
  if (NyDbObjectAccess::isOnLockedLayer(*this)) {
    return Korb::eOnLockedLayer;
  }
  readers_ = 0;
  writing_ = true;
  modified_ = false;
  // The undo record hears of the write open before the caller can change anything.
  Korb::Db::UndoRecord::of(*database_).noteWriteOpen(*this);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbObject::downgradeOpen() {
  if (!isDatabaseResident()) {
    return Korb::eOk;
  }
  if (!writing_) {
    return Korb::eNotOpenForWrite;
  }
  writing_ = false;
  // The reader is counted before the notices, so unlike in close a reactor that asks for write
  // access now gets eWasOpenForRead.
  readers_ = 1;
  sendWriteNotices();
  return Korb::eOk;
}

void NyDbObject::assertWriteEnabled() {
  if (!isWriteEnabled()) {
    nyrx_abort(L"Object %s of class %s is not open for write.", handle().toText().c_str(), isA()->name());
  }
  modified_ = true;
}

// Passing the check also marks the object as modified, which later sends objectModified. Methods
// that can still refuse their input therefore test isWriteEnabled first and come here once the
// input is accepted.
Korb::ErrorStatus NyDbObject::requireWriteEnabled() {
  if (!isWriteEnabled()) {
    return Korb::eNotOpenForWrite;
  }
  modified_ = true;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbObject::erase(bool erasing) {
  if (!isDatabaseResident()) {
    return Korb::eNoDatabase;
  }
  if (!writing_) {
    return Korb::eNotOpenForWrite;
  }
  // Erasing twice is an error, while unerasing a live object is a success without effect.
  if (erased_ == erasing) {
    return erasing ? Korb::eWasErased : Korb::eOk;
  }
  // The object is open for write here, so its own notice waits for the close; what it owns is
  // erased along with it.
  NyDbObjectAccess::setErased(this, erasing);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbObject::createExtensionDictionary() {
  if (!isDatabaseResident()) {
    return Korb::eNoDatabase;
  }
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) {
    return es;
  }
  // An erased dictionary does not count as present: a new one takes its place and
  // extensionDictionary_ then names the new one.
  if (NyDbObjectAccess::findLive(extensionDictionary_) != nullptr) {
    return Korb::eOk;
  }
  auto* dictionary = new NyDbDictionary();
  extensionDictionary_ = NyDbObjectAccess::add(database_, dictionary, id_);
  // add leaves the dictionary open for write, and it must be closed here because the caller gets
  // no pointer to it.
  dictionary->close();
  return Korb::eOk;
}

// Puts the stored applications back into one flat chain, a name item followed by the items of that
// application. A null name selects every application; otherwise case does not matter in the
// comparison.
resbuf* NyDbObject::xData(const wchar_t* regappName) const {
  NyDbResbufItems chain;
  for (const XdataApplication& application : xdata_) {
    if (regappName == nullptr || Korb::equalsNoCase(application.name, regappName)) {
      chain.push_back({NyDb::kDxfRegAppName, application.name});
      chain.insert(chain.end(), application.items.begin(), application.items.end());
    }
  }
  return nydbChainFromItems(chain);
}

namespace {

// One application name of a chain with the items that follow it, up to the next name.
struct XdataGroup {
  std::wstring application;
  NyDbResbufItems items;
};

// Splits a chain into its applications; false when it does not have the form of extended data.
bool splitXdata(const NyDbResbufItems& chain, std::vector<XdataGroup>& groups) {
  // A name opens a group and the items after it fall into that group: name A, two items, name B
  // gives A with two items and B with none. An item before the first name, an empty name or an
  // empty chain is refused; groups may be partly filled by then.
  for (const NyDbResbufItem& item : chain) {
    if (item.code == NyDb::kDxfRegAppName) {
      const auto* name = std::get_if<std::wstring>(&item.value);
      if (name == nullptr || name->empty()) {
        return false;
      }
      groups.push_back({*name, {}});
    } else if (groups.empty() || !nydbIsXdataCode(item.code)) {
      return false;
    } else {
      groups.back().items.push_back(item);
    }
  }
  return !groups.empty();
}

// Looks the table up without opening it. A missing or erased table counts as not registered.
bool isRegistered(NyDbDatabase* database, const std::wstring& application) {
  const auto* table = NyDbRegAppTable::cast(NyDbObjectAccess::findLive(database->regAppTableId()));
  return table != nullptr && table->has(application.c_str());
}

}  // namespace

// Merges the chain into the stored data application by application; those the chain does not name
// keep theirs. With A and B stored, a chain of the bare name A and then C with one item leaves B
// and C. The form and the registration of the whole chain are checked before the first change, so
// a refused chain alters nothing.
Korb::ErrorStatus NyDbObject::setXData(const resbuf* xdata) {
  if (!isWriteEnabled()) {
    return Korb::eNotOpenForWrite;
  }
  NyDbResbufItems chain;
  std::vector<XdataGroup> groups;
  if (nydbItemsFromChain(xdata, chain) != Korb::eOk || !splitXdata(chain, groups)) {
    return Korb::eInvalidInput;
  }
  // The names can be checked against a table only once the object has a database.
  if (isDatabaseResident()) {
    for (const XdataGroup& group : groups) {
      if (!isRegistered(database_, group.application)) {
        return Korb::eKeyNotFound;
      }
    }
  }
  modified_ = true;
  for (XdataGroup& group : groups) {
    auto it = std::find_if(xdata_.begin(), xdata_.end(), [&](const XdataApplication& a) {
      return Korb::equalsNoCase(a.name, group.application);
    });
    // A name without items removes the application, and is no error when nothing is stored under
    // it.
    if (group.items.empty()) {
      if (it != xdata_.end()) {
        xdata_.erase(it);
      }
    } else if (it != xdata_.end()) {
      // Only the items are replaced; the name keeps the spelling it was first stored with.
      it->items = std::move(group.items);
    } else {
      xdata_.push_back({std::move(group.application), std::move(group.items)});
    }
  }
  return Korb::eOk;
}

// Null and a reactor already in the list are ignored, so a reactor hears each notice once however
// often it is added. Being const, this works on an object not open for write and does not mark it
// as modified.
void NyDbObject::addReactor(NyDbObjectReactor* reactor) const {
  if (reactor != nullptr && std::find(reactors_.begin(), reactors_.end(), reactor) == reactors_.end()) {
    reactors_.push_back(reactor);
  }
}

void NyDbObject::removeReactor(NyDbObjectReactor* reactor) const {
  std::erase(reactors_, reactor);
}

void NyDbObject::tellReactors(const std::function<void(NyDbObjectReactor*)>& notice) const {
  // A notice may add or remove reactors, which would upset a loop over reactors_ itself. The loop
  // runs over a copy and checks the live list before each call: a reactor removed meanwhile, and
  // perhaps deleted, is not called, and one added meanwhile waits for the next notice.
  const std::vector<NyDbObjectReactor*> snapshot = reactors_;
  for (NyDbObjectReactor* reactor : snapshot) {
    if (std::find(reactors_.begin(), reactors_.end(), reactor) != reactors_.end()) {
      notice(reactor);
    }
  }
}

// The reactors look at the object open for notify; the notices are taken first, so a reactor that
// opens the object for write starts afresh.
void NyDbObject::sendWriteNotices() {
  // Erasing sets both flags, so it sends objectErased and then objectModified. Erased and unerased
  // within one write open, the erase notice has cancelled out and objectModified remains. A write
  // open that changed nothing skips subClose and sends just objectClosed.
  const bool modified = std::exchange(modified_, false);
  const EraseNotice erase = std::exchange(eraseNotice_, EraseNotice::kNone);
  const NyDbObjectId id = id_;
  ++notifiers_;
  if (modified || erase != EraseNotice::kNone) {
    subClose(modified, erase == EraseNotice::kErased);
  }
  if (erase != EraseNotice::kNone) {
    tellReactors([&](NyDbObjectReactor* r) { r->objectErased(this, erase == EraseNotice::kErased); });
  }
  if (modified) {
    tellReactors([&](NyDbObjectReactor* r) { r->objectModified(this); });
  }
  tellReactors([&](NyDbObjectReactor* r) { r->objectClosed(id); });
  --notifiers_;
}

void NyDbObject::sendGoodbye() {
  // The flag is raised before the notices, so the goodbye goes out once, even if a reactor leads
  // back here or the destructor follows an earlier goodbye.
  if (std::exchange(goodbyeSent_, true)) {
    return;
  }
  tellReactors([&](NyDbObjectReactor* r) { r->objectGoodbye(this); });
  // With the list empty, no later notice can reach a reactor that has let go of this object.
  reactors_.clear();
}

Korb::ErrorStatus NyDbObject::dwgOutFields(NyDbDwgFiler* filer) const {
  // A copy takes over neither the extension dictionary nor the extended data: the dictionary has
  // the source as its owner, and two objects must not both claim it.
  if (filer->filerType() == NyDb::kCopyFiler) {
    return Korb::eOk;
  }
  filer->beginClass(NyDbObject::desc());
  if (!extensionDictionary_.isNull()) {
    // The ownership kind is what lets NyDbObjectAccess::ownedIds find the dictionary when this
    // object is erased. The id is written for an erased dictionary too, so unerasing reaches it as
    // well.
    filer->writeObjectId("extensionDictionary", extensionDictionary_, NyDb::kOwnershipRef);
  }
  if (!xdata_.empty()) {
    NyDbJson applications = NyDbJson::array();
    for (const XdataApplication& application : xdata_) {
      applications.push_back({{"application", Korb::toUtf8(application.name)},
                              {"items", Korb::Db::itemsToJson(application.items, *filer)}});
    }
    filer->writeJson("xdata", std::move(applications));
  }
  return Korb::eOk;
}

Korb::ErrorStatus NyDbObject::dwgInFields(NyDbDwgFiler* filer) {
  if (filer->filerType() == NyDb::kCopyFiler) {
    return Korb::eOk;
  }
  filer->beginClass(NyDbObject::desc());
  if (const Korb::ErrorStatus es = filer->readObjectId("extensionDictionary", extensionDictionary_);
      es != Korb::eOk) {
    return es;
  }
  NyDbJson applications;
  if (const Korb::ErrorStatus es = filer->readJson("xdata", applications);
      es != Korb::eOk || applications.is_null()) {
    return es;
  }
  if (!applications.is_array()) {
    return filer->fail("xdata", L"a list of applications was expected");
  }
  // The applications are gathered here and moved into xdata_ at the end, so a malformed entry
  // halfway leaves the stored list whole.
  std::vector<XdataApplication> read;
  for (const NyDbJson& application : applications) {
    if (!application.is_object() || !application.contains("application") ||
        !application["application"].is_string() || !application.contains("items")) {
      return filer->fail("xdata", L"an application needs a name and its items");
    }
    XdataApplication entry{Korb::fromUtf8(application["application"].get<std::string>()), {}};
    if (const Korb::ErrorStatus es =
            Korb::Db::itemsFromJson(application["items"], *filer, "xdata", entry.items, true);
        es != Korb::eOk) {
      return es;
    }
    read.push_back(std::move(entry));
  }
  xdata_ = std::move(read);
  return Korb::eOk;
}

// Writes the source's fields into one filer and reads them back into this object from a second
// one. Both methods are called on the objects' actual class, so the classes must be identical, not
// merely related, for the fields to match. Identity, owner and reactors stay this object's own.
Korb::ErrorStatus NyDbObject::copyFrom(const NyRxObject* other) {
  const NyDbObject* source = NyDbObject::cast(other);
  if (source == nullptr || source->isA() != isA()) {
    return Korb::eNotThatKindOfClass;
  }
  if (!isWriteEnabled()) {
    return Korb::eNotOpenForWrite;
  }
  if (source == this) {
    return Korb::eOk;
  }
  NyDbDwgFiler out(NyDb::kCopyFiler, database_);
  if (const Korb::ErrorStatus es = source->dwgOutFields(&out); es != Korb::eOk) {
    return es;
  }
  NyDbDwgFiler in(NyDb::kCopyFiler, database_, out.fields());
  // Marked before reading, since a read that fails midway may already have changed some fields.
  modified_ = true;
  return dwgInFields(&in);
}
