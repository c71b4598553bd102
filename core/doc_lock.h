#pragma once
// A scoped lock of one host document that never locks a document twice: a document already locked
// for write (by the running command, say) is left as it is and nothing is held.
#include "hostapi/ed/document.h"

class NyDbObjectId;

class DocLock {
 public:
  DocLock() = default;
  virtual ~DocLock();
  DocLock(const DocLock&) = delete;
  DocLock& operator=(const DocLock&) = delete;

  // 16 for a null id, 600 for an invalid one, else as by the id's database.
  virtual int lock(const NyDbObjectId& id, NyAp::DocLockMode mode, const wchar_t* globalCommand,
                   const wchar_t* localCommand);
  // 124 for a null database, else as by its document (330 when it has none).
  virtual int lock(NyDbDatabase* database, NyAp::DocLockMode mode, const wchar_t* globalCommand,
                   const wchar_t* localCommand);
  // 330 for a null document; 0 with nothing held when it is write-locked already; else the host's status.
  virtual int lock(NyApDocument* document, NyAp::DocLockMode mode, const wchar_t* globalCommand,
                   const wchar_t* localCommand);
  // Gives back the lock this object holds (0 when it holds none).
  virtual int unlock();
  // Forgets the held lock without giving it back: the caller takes it over.
  virtual void release() { locked_ = nullptr; }

  NyApDocument* lockedDocument() const { return locked_; }

 private:
  NyApDocument* locked_ = nullptr;
};
