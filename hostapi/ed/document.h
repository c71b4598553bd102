#pragma once
// Documents (one open drawing each), their locks, and the host's document manager with its reactors.
#include <memory>
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

class NyDbDatabase;
class NyEdInputContextReactor;
class NyEdInputPointManager;
class NyTransactionManager;

namespace NyAp {
// Lock modes; the write bit is 4.
enum DocLockMode : int {
  kNone = 0x00,
  kAutoWrite = 0x01,
  kNotLocked = 0x02,
  kWrite = 0x04,
  kProtectedAutoWrite = 0x14,
  kRead = 0x20,
  kXWrite = 0x40
};
}  // namespace NyAp

class KORB_API NyApDocument : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyApDocument);
  NyApDocument(NyDbDatabase* database, std::wstring fileName);
  ~NyApDocument() override;

  NyDbDatabase* database() const { return database_; }
  const wchar_t* fileName() const { return fileName_.c_str(); }
  void setFileName(std::wstring fileName) { fileName_ = std::move(fileName); }
  std::wstring docTitle() const;
  // The lock in force: the mode of the innermost lock, kNotLocked when none is held.
  NyAp::DocLockMode lockMode(bool includeMyLocks = false) const;
  // The mode of the locks held by the calling context (the host has one context: the main thread).
  NyAp::DocLockMode myLockMode() const { return lockMode(true); }
  // No command is running in the document.
  bool isQuiescent() const { return commandDepth_ == 0; }

  // Input-context reactors of the document: 0 when added, 33 when it is there already.
  int addInputContextReactor(NyEdInputContextReactor* reactor);
  int removeInputContextReactor(NyEdInputContextReactor* reactor);
  const std::vector<NyEdInputContextReactor*>& inputContextReactors() const { return inputContextReactors_; }
  // The document's point monitors.
  NyEdInputPointManager* inputPointManager() const { return inputPoints_.get(); }
  // The document's transactions (hostapi/ed/transaction_manager.h).
  NyTransactionManager* transactionManager() const { return transactions_.get(); }

  // Used by the host.
  struct Lock {
    NyAp::DocLockMode mode;
    std::wstring globalCommand;
    std::wstring localCommand;
  };
  void pushLock(Lock lock) { locks_.push_back(std::move(lock)); }
  bool popLock();
  const std::vector<Lock>& locks() const { return locks_; }
  void enterCommand() { ++commandDepth_; }
  void leaveCommand() { --commandDepth_; }
  int commandDepth() const { return commandDepth_; }

 private:
  NyDbDatabase* database_;
  std::wstring fileName_;
  std::vector<Lock> locks_;
  std::vector<NyEdInputContextReactor*> inputContextReactors_;
  std::unique_ptr<NyEdInputPointManager> inputPoints_;
  std::unique_ptr<NyTransactionManager> transactions_;
  int commandDepth_ = 0;
};

class KORB_API NyApDocManagerReactor : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyApDocManagerReactor);
  ~NyApDocManagerReactor() override;
  virtual void documentCreateStarted(NyApDocument* /*doc*/) {}
  virtual void documentCreated(NyApDocument* /*doc*/) {}
  virtual void documentToBeDestroyed(NyApDocument* /*doc*/) {}
  virtual void documentDestroyed(const wchar_t* /*fileName*/) {}
  virtual void documentLockModeChanged(NyApDocument* /*doc*/, NyAp::DocLockMode /*myPreviousMode*/,
                                       NyAp::DocLockMode /*myCurrentMode*/, NyAp::DocLockMode /*currentMode*/,
                                       const wchar_t* /*globalCommandName*/) {}
  virtual void documentBecameCurrent(NyApDocument* /*doc*/) {}
  virtual void documentToBeActivated(NyApDocument* /*doc*/) {}
  virtual void documentToBeDeactivated(NyApDocument* /*doc*/) {}
  virtual void documentActivated(NyApDocument* /*doc*/) {}
};

class KORB_API NyApDocManager : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyApDocManager);
  NyApDocManager();
  ~NyApDocManager() override;

  NyApDocument* curDocument() const { return current_; }
  NyApDocument* mdiActiveDocument() const { return active_; }
  NyApDocument* document(const NyDbDatabase* database) const;
  int documentCount() const { return static_cast<int>(documents_.size()); }
  std::vector<NyApDocument*> documents() const;

  // 0 when locked; the testkit can make it refuse (operation "lockDocument", status 1100).
  int lockDocument(NyApDocument* doc, NyAp::DocLockMode mode = NyAp::kWrite,
                   const wchar_t* globalCommandName = nullptr, const wchar_t* localCommandName = nullptr,
                   bool prompt = true);
  // Gives back the innermost lock; 3 when the document holds none.
  int unlockDocument(NyApDocument* doc);
  int setCurDocument(NyApDocument* doc, NyAp::DocLockMode mode = NyAp::kNone, bool activate = false);
  int activateDocument(NyApDocument* doc);

  void addReactor(NyApDocManagerReactor* reactor);
  void removeReactor(NyApDocManagerReactor* reactor);
  bool hasReactor(const NyApDocManagerReactor* reactor) const;

  // Queues text for the document's command line, run after the command that sent it ends.
  int sendStringToExecute(NyApDocument* doc, const wchar_t* text, bool activate = true,
                          bool wrapUpInactiveDoc = false, bool echoString = true);

  // The host's own operations on documents.
  NyApDocument* newDocument();
  NyApDocument* openDocument(const std::wstring& path, std::wstring& error);
  bool saveDocument(NyApDocument* doc, const std::wstring& path, std::wstring& error);
  void closeDocument(NyApDocument* doc);
  // Closes every document and forgets the text sent to them.
  void closeAll();
  // Text sent for execution and not yet run, oldest first; taking it empties the list.
  std::vector<std::wstring> takePendingStrings();
  const std::vector<std::wstring>& sentStrings() const { return sentStrings_; }

 private:
  NyApDocument* adopt(NyDbDatabase* database, const std::wstring& fileName);
  template <typename Notice>
  void tellReactors(Notice notice);

  std::vector<std::unique_ptr<NyApDocument>> documents_;
  std::vector<NyApDocManagerReactor*> reactors_;
  NyApDocument* current_ = nullptr;
  NyApDocument* active_ = nullptr;
  std::vector<std::wstring> pending_;
  std::vector<std::wstring> sentStrings_;
  int untitledCount_ = 0;
};

KORB_API NyApDocManager* nyDocManagerPtr();
// The current document and its database, or null.
KORB_API NyApDocument* curDoc();
