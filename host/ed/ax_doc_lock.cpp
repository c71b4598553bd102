#include "hostapi/ed/ax_doc_lock.h"

#include "hostapi/ed/document.h"
#include "hostapi/status.h"

NyAxDocLock::NyAxDocLock(NyDbDatabase* database) : status_(Korb::eOk) {
  if (database == nullptr) {
    status_ = Korb::eNoDatabase;
    return;
  }
  NyApDocument* document = nyDocManagerPtr()->document(database);
  if (document == nullptr) {
    return;
  }
  status_ = nyDocManagerPtr()->lockDocument(document, NyAp::kWrite, nullptr, nullptr, false);
  if (status_ == Korb::eOk) {
    locked_ = document;
  }
}

NyAxDocLock::~NyAxDocLock() {
  // The document may have been closed while the lock was held; then there is nothing to give back.
  if (locked_ == nullptr) {
    return;
  }
  for (NyApDocument* open : nyDocManagerPtr()->documents()) {
    if (open == locked_) {
      nyDocManagerPtr()->unlockDocument(locked_);
      return;
    }
  }
}
