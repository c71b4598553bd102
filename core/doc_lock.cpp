/*
 * Each lock overload narrows its argument, from id to database to document, and hands on to the
 * next, so only the document overload talks to the host. What that one obtains is kept in locked_,
 * which the destructor gives back.
 */
#include "core/doc_lock.h"

#include "hostapi/db/object_id.h"
#include "hostapi/status.h"

DocLock::~DocLock() { unlock(); }

int DocLock::lock(const NyDbObjectId& id, NyAp::DocLockMode mode, const wchar_t* globalCommand,
                  const wchar_t* localCommand) {
  if (id.isNull()) {
    return Korb::eNullObjectId;
  }
  if (!id.isValid()) {
    return Korb::eInvalidObjectId;
  }
  return lock(id.database(), mode, globalCommand, localCommand);
}

int DocLock::lock(NyDbDatabase* database, NyAp::DocLockMode mode, const wchar_t* globalCommand,
                  const wchar_t* localCommand) {
  if (database == nullptr) {
    return Korb::eNoDatabase;
  }
  return lock(nyDocManagerPtr()->document(database), mode, globalCommand, localCommand);
}

int DocLock::lock(NyApDocument* document, NyAp::DocLockMode mode, const wchar_t* globalCommand,
                  const wchar_t* localCommand) {
  if (document == nullptr) {
    return Korb::eNoDocument;
  }
  if ((document->myLockMode() & NyAp::kWrite) != 0) {
    return Korb::eOk;
  }
  const int status = nyDocManagerPtr()->lockDocument(document, mode, globalCommand, localCommand, false);
  if (status == Korb::eOk) {
    // Recorded only on success, so a refused lock is never given back.
    locked_ = document;
  }
  return status;
}

int DocLock::unlock() {
  if (locked_ == nullptr) {
    return Korb::eOk;
  }
  NyApDocument* document = locked_;
  // Cleared before the host is called, so a second unlock or the destructor can't return the same
  // lock twice.
  locked_ = nullptr;
  return nyDocManagerPtr()->unlockDocument(document);
}
