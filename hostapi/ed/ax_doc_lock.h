#pragma once
// A scoped write lock on the document of a database, for code that changes a drawing outside a
// command. A database that belongs to no document needs no lock: the status is then 0 and nothing
// is held.
#include "hostapi/korb_api.h"

class NyApDocument;
class NyDbDatabase;

class KORB_API NyAxDocLock {
 public:
  // Locks the database's document for write: lockStatus() is 0 when locked, 124 for a null
  // database, or the document manager's refusal (1100).
  explicit NyAxDocLock(NyDbDatabase* database);
  ~NyAxDocLock();
  NyAxDocLock(const NyAxDocLock&) = delete;
  NyAxDocLock& operator=(const NyAxDocLock&) = delete;

  int lockStatus() const { return status_; }

 private:
  NyApDocument* locked_ = nullptr;
  int status_;
};
