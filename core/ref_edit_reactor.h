#pragma once
// Tells the light service whether a reference is being edited in place, so light glyphs follow.
#include "hostapi/ed/long_transaction.h"

class RefEditReactor : public NyApLongTransactionReactor {
 public:
  void beginCheckOut(NyDbLongTransaction& transaction) override;
  void endCheckOut(NyDbLongTransaction& transaction) override;
  void beginCheckIn(NyDbLongTransaction& transaction) override;
  void endCheckIn(NyDbLongTransaction& transaction) override;
  void abortLongTransaction(NyDbLongTransaction& transaction) override;
};
