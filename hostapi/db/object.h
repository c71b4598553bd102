#pragma once
// The base of every database object. An object is either new (made with new, not yet in a
// database: the caller's to delete, and writable without any open) or database resident (owned by
// its database, reached by id and opened before use).
//
// A new object that is added to a database (dictionary setAt, appendNyDbEntity, addNyDbObject ...)
// stays open for write for the caller to close; close() of a new object does nothing.
//
// Open rules of this host: any number of readers, or one writer; a notify open is always granted.
// Opening for write answers eWasOpenForRead while readers hold the object and eWasOpenForWrite
// while a writer does; opening for read answers eWasOpenForWrite while a writer holds it. close()
// ends the strongest open (write, then read, then notify).
//
// Writing: the setters of the host's classes answer eNotOpenForWrite and change nothing when the
// object is not write enabled. assertWriteEnabled() is the fatal form for code that cannot answer a
// status: it stops the host through its abort.
#include <functional>
#include <string>
#include <vector>

#include "hostapi/db/db_types.h"
#include "hostapi/db/object_id.h"
#include "hostapi/db/resbuf_item.h"
#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"
#include "hostapi/status.h"

class NyDbDatabase;
class NyDbDwgFiler;
class NyDbObjectReactor;
struct resbuf;

class KORB_API NyDbObject : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbObject);
  NyDbObject();
  ~NyDbObject() override;
  NyDbObject(const NyDbObject&) = delete;
  NyDbObject& operator=(const NyDbObject&) = delete;

  NyDbObjectId objectId() const { return id_; }
  NyDbObjectId ownerId() const { return ownerId_; }
  Korb::ErrorStatus setOwnerId(const NyDbObjectId& ownerId);
  NyDbDatabase* database() const { return database_; }
  NyDbHandle handle() const { return id_.handle(); }
  bool isDatabaseResident() const { return database_ != nullptr; }

  bool isReadEnabled() const { return readers_ > 0 || writing_ || !isDatabaseResident(); }
  bool isWriteEnabled() const { return writing_ || !isDatabaseResident(); }
  bool isNotifyEnabled() const { return notifiers_ > 0; }
  // Changed since the write open began.
  bool isModified() const { return modified_; }
  bool isErased() const { return erased_; }

  Korb::ErrorStatus close();
  // From the one read open to a write open: eWasOpenForRead while other readers hold it,
  // eWasOpenForWrite when it is open for write already, eInvalidInput when it is not open for read.
  Korb::ErrorStatus upgradeOpen();
  // From a write open to a read open; the notices of the write open are sent as at close.
  Korb::ErrorStatus downgradeOpen();
  // Marks the object modified; stops the host when it is not write enabled.
  void assertWriteEnabled();

  // Erases (or unerases) the object and what it owns. eWasErased when it is erased already;
  // unerasing an object that is not erased changes nothing.
  Korb::ErrorStatus erase(bool erasing = true);

  // The object's extension dictionary, or null.
  NyDbObjectId extensionDictionary() const { return extensionDictionary_; }
  // Makes the extension dictionary (owned by this object); nothing happens when it has one.
  // eNoDatabase for a new object.
  Korb::ErrorStatus createExtensionDictionary();

  // The extended data of one registered application (names compared ignoring case), or of all when
  // the name is null, as a new chain that starts each application's data with its 1001 group; the
  // caller frees it (nyutRelRb). Null when there is none.
  resbuf* xData(const wchar_t* regappName = nullptr) const;
  // Replaces the data of each application in the chain; an application group with nothing after it
  // removes that application's data. eInvalidInput for a chain that does not start with 1001 or
  // holds a code extended data may not have; eKeyNotFound when the application is not in the
  // database's registered-application table (a new object is not checked). Nothing changes on
  // failure.
  Korb::ErrorStatus setXData(const resbuf* xdata);

  // Transient reactors: adding and removing needs no write open; a reactor is added once.
  void addReactor(NyDbObjectReactor* reactor) const;
  void removeReactor(NyDbObjectReactor* reactor) const;
  const std::vector<NyDbObjectReactor*>& reactors() const { return reactors_; }

  // The object's own fields; a derived class calls its parent's first, then begins its own section.
  virtual Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const;
  virtual Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer);
  // Copies the fields of an object of the same class (not its identity, owner, extension
  // dictionary, extended data or reactors). eNotThatKindOfClass for another class,
  // eNotOpenForWrite when this object is not write enabled.
  virtual Korb::ErrorStatus copyFrom(const NyRxObject* other);

 protected:
  // For setters: eNotOpenForWrite when the object is not write enabled, else eOk with the object
  // marked modified.
  Korb::ErrorStatus requireWriteEnabled();
  // Called as a write open that changed (or erased) the object closes, before its reactors hear it.
  virtual void subClose(bool /*modified*/, bool /*erased*/) {}

 private:
  friend class NyDbDatabase;
  friend struct NyDbObjectAccess;

  enum class EraseNotice { kNone, kErased, kUnerased };
  struct XdataApplication {
    std::wstring name;
    NyDbResbufItems items;
  };

  void sendWriteNotices();
  void sendGoodbye();
  // Tells every reactor that is still attached when its turn comes (a reactor may remove others).
  void tellReactors(const std::function<void(NyDbObjectReactor*)>& notice) const;

  NyDbDatabase* database_ = nullptr;
  NyDbObjectId id_;
  NyDbObjectId ownerId_;
  NyDbObjectId extensionDictionary_;
  std::vector<XdataApplication> xdata_;
  mutable std::vector<NyDbObjectReactor*> reactors_;
  int readers_ = 0;
  bool writing_ = false;
  int notifiers_ = 0;
  bool modified_ = false;
  bool erased_ = false;
  EraseNotice eraseNotice_ = EraseNotice::kNone;
  bool goodbyeSent_ = false;
};
