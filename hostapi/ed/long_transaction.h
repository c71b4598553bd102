#pragma once
// The host's long transactions (reference and block editing in place) and their reactors.
#include <vector>

#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

class NyApDocument;

class KORB_API NyDbLongTransaction {
 public:
  // 0 for an ordinary long transaction; other values for reference editing kinds.
  explicit NyDbLongTransaction(int type) : type_(type) {}
  int type() const { return type_; }

  // The objects the edit works on; removed ones were taken out of the edit, secondary ones came in
  // only because a worked-on object needs them.
  struct WorkSetEntry {
    NyDbObjectId id;
    bool removed = false;
    bool secondary = false;
  };
  const std::vector<WorkSetEntry>& workSet() const { return workSet_; }
  void addToWorkSet(const NyDbObjectId& id, bool removed = false, bool secondary = false) {
    workSet_.push_back({id, removed, secondary});
  }

 private:
  int type_;
  std::vector<WorkSetEntry> workSet_;
};

class KORB_API NyApLongTransactionReactor {
 public:
  virtual ~NyApLongTransactionReactor();
  virtual void beginCheckOut(NyDbLongTransaction& /*transaction*/) {}
  virtual void endCheckOut(NyDbLongTransaction& /*transaction*/) {}
  virtual void beginCheckIn(NyDbLongTransaction& /*transaction*/) {}
  virtual void endCheckIn(NyDbLongTransaction& /*transaction*/) {}
  virtual void abortLongTransaction(NyDbLongTransaction& /*transaction*/) {}
};

class KORB_API NyApLongTransactionManager {
 public:
  void addReactor(NyApLongTransactionReactor* reactor);
  void removeReactor(NyApLongTransactionReactor* reactor);
  bool hasReactor(const NyApLongTransactionReactor* reactor) const;
  // Tells every reactor, as the host does when a reference edit checks out, in or aborts.
  enum class Event { kBeginCheckOut, kEndCheckOut, kBeginCheckIn, kEndCheckIn, kAbort };
  void notify(Event event, NyDbLongTransaction& transaction);
  // The reference edit running in the document, or null; the host sets it while one runs (not owned).
  NyDbLongTransaction* currentLongTransactionFor(const NyApDocument* document) const;
  void setCurrentLongTransaction(const NyApDocument* document, NyDbLongTransaction* transaction);

 private:
  std::vector<NyApLongTransactionReactor*> reactors_;
  std::vector<std::pair<const NyApDocument*, NyDbLongTransaction*>> current_;
};

KORB_API NyApLongTransactionManager* nyapLongTransactionManager();
