/*
 * Keeps a stack of nested transactions in step with the undo record of its database. Starting,
 * ending and aborting each call the undo record and then change the stack. Ending and aborting act
 * on the newest transaction, and destroy the object that startTransaction handed out.
 */
#include "hostapi/ed/transaction_manager.h"

#include "host/db/undo_record.h"

NyTransactionManager::~NyTransactionManager() = default;

NyTransaction* NyTransactionManager::startTransaction() {
  if (database_ == nullptr) return nullptr;
  Korb::Db::UndoRecord::of(*database_).beginTransaction();
  // The number is the nesting depth, counted from 1, so it comes round again once a transaction
  // has closed.
  open_.push_back(std::make_unique<NyTransaction>(static_cast<int>(open_.size()) + 1));
  return open_.back().get();
}

Korb::ErrorStatus NyTransactionManager::endTransaction() {
  if (open_.empty()) return Korb::eNoActiveTransactions;
  Korb::Db::UndoRecord::of(*database_).endTransaction();
  open_.pop_back();
  return Korb::eOk;
}

Korb::ErrorStatus NyTransactionManager::abortTransaction() {
  if (open_.empty()) return Korb::eNoActiveTransactions;
  Korb::Db::UndoRecord::of(*database_).abortTransaction();
  open_.pop_back();
  return Korb::eOk;
}

int NyTransactionManager::numActiveTransactions() const {
  return static_cast<int>(open_.size());
}

NyTransaction* NyTransactionManager::topTransaction() const {
  return open_.empty() ? nullptr : open_.back().get();
}
