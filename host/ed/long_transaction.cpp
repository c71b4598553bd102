/*
 * Keeps the reactors that hear of long transactions and the current long transaction of each
 * document, and turns each event into the matching reactor call. One manager serves all callers of
 * nyapLongTransactionManager. Reactors, documents and transactions are held as plain pointers and
 * never deleted here, so their owners must take them out before destroying them.
 */
#include "hostapi/ed/long_transaction.h"

#include <algorithm>

#include "host/testkit/event_log.h"

NyApLongTransactionReactor::~NyApLongTransactionReactor() = default;

void NyApLongTransactionManager::addReactor(NyApLongTransactionReactor* reactor) {
  // A repeated add changes nothing and records no event, so one removal undoes any number of adds.
  if (reactor != nullptr && !hasReactor(reactor)) {
    Korb::Testkit::recordEvent(L"longTransaction.addReactor");
    reactors_.push_back(reactor);
  }
}

void NyApLongTransactionManager::removeReactor(NyApLongTransactionReactor* reactor) {
  // The event is recorded only for a reactor that was registered, which keeps recorded removals
  // paired with recorded adds.
  if (hasReactor(reactor)) {
    Korb::Testkit::recordEvent(L"longTransaction.removeReactor");
  }
  std::erase(reactors_, reactor);
}

bool NyApLongTransactionManager::hasReactor(const NyApLongTransactionReactor* reactor) const {
  return std::find(reactors_.begin(), reactors_.end(), reactor) != reactors_.end();
}

void NyApLongTransactionManager::notify(Event event, NyDbLongTransaction& transaction) {
  for (NyApLongTransactionReactor* reactor : std::vector(reactors_)) {
    switch (event) {
      case Event::kBeginCheckOut:
        reactor->beginCheckOut(transaction);
        break;
      case Event::kEndCheckOut:
        reactor->endCheckOut(transaction);
        break;
      case Event::kBeginCheckIn:
        reactor->beginCheckIn(transaction);
        break;
      case Event::kEndCheckIn:
        reactor->endCheckIn(transaction);
        break;
      case Event::kAbort:
        reactor->abortLongTransaction(transaction);
        break;
    }
  }
}

// Answers null for a document without an entry, which is also the state after its transaction was
// set to null.
NyDbLongTransaction* NyApLongTransactionManager::currentLongTransactionFor(
    const NyApDocument* document) const {
  for (const auto& [doc, transaction] : current_) {
    if (doc == document) return transaction;
  }
  return nullptr;
}

void NyApLongTransactionManager::setCurrentLongTransaction(const NyApDocument* document,
                                                           NyDbLongTransaction* transaction) {
  // The old entry goes first, so a document has at most one and the lookup has a single answer; a
  // null transaction just clears it.
  std::erase_if(current_, [document](const auto& entry) { return entry.first == document; });
  if (transaction != nullptr) current_.emplace_back(document, transaction);
}

NyApLongTransactionManager* nyapLongTransactionManager() {
  static NyApLongTransactionManager manager;
  return &manager;
}
