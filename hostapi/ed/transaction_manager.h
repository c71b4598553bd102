#pragma once
// A document's transaction manager: transactions nest; ending one keeps what was changed inside it,
// aborting one puts back every object written or added inside it (the snapshots UNDO keeps).
#include <memory>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/status.h"

class NyDbDatabase;

class KORB_API NyTransaction {
 public:
  explicit NyTransaction(int depth) : depth_(depth) {}
  // 1 for the outermost transaction.
  int depth() const { return depth_; }

 private:
  int depth_;
};

class KORB_API NyTransactionManager {
 public:
  explicit NyTransactionManager(NyDbDatabase* database) : database_(database) {}
  ~NyTransactionManager();
  NyTransactionManager(const NyTransactionManager&) = delete;
  NyTransactionManager& operator=(const NyTransactionManager&) = delete;

  // The new innermost transaction, owned by the manager until it ends or is aborted; null without a
  // database.
  NyTransaction* startTransaction();
  // eNoActiveTransactions when none is open.
  Korb::ErrorStatus endTransaction();
  Korb::ErrorStatus abortTransaction();
  int numActiveTransactions() const;
  NyTransaction* topTransaction() const;

 private:
  NyDbDatabase* database_;
  std::vector<std::unique_ptr<NyTransaction>> open_;
};
