#include "hostapi/ed/long_transaction.h"

#include "host/testkit/event_log.h"

#include <algorithm>

NyApLongTransactionReactor::~NyApLongTransactionReactor() = default;

void NyApLongTransactionManager::addReactor(NyApLongTransactionReactor* reactor) {
  if (reactor != nullptr && !hasReactor(reactor)) {
    Korb::Testkit::recordEvent(L"longTransaction.addReactor");
    reactors_.push_back(reactor);
  }
}

void NyApLongTransactionManager::removeReactor(NyApLongTransactionReactor* reactor) {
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
      case Event::kBeginCheckOut: reactor->beginCheckOut(transaction); break;
      case Event::kEndCheckOut: reactor->endCheckOut(transaction); break;
      case Event::kBeginCheckIn: reactor->beginCheckIn(transaction); break;
      case Event::kEndCheckIn: reactor->endCheckIn(transaction); break;
      case Event::kAbort: reactor->abortLongTransaction(transaction); break;
    }
  }
}

NyApLongTransactionManager* nyapLongTransactionManager() {
  static NyApLongTransactionManager manager;
  return &manager;
}
