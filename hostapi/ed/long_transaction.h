#pragma once
// The host's long transactions (reference and block editing in place) and their reactors.
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

class KORB_API NyDbLongTransaction {
 public:
  // 0 for an ordinary long transaction; other values for reference editing kinds.
  explicit NyDbLongTransaction(int type) : type_(type) {}
  int type() const { return type_; }

 private:
  int type_;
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

 private:
  std::vector<NyApLongTransactionReactor*> reactors_;
};

KORB_API NyApLongTransactionManager* nyapLongTransactionManager();
