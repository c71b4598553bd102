/*
 * Turns the stages of a long transaction into one state number for the light service: 1 and 2 for
 * the start and end of check-out, 3 for the start of check-in, and 0 once it is over.
 */
#include "core/ref_edit_reactor.h"

#include "hostapi/scene/light_service.h"

namespace {

// Ordinary long transactions (type 0) are not reference edits.
void setRefEditState(const NyDbLongTransaction& transaction, int state) {
  if (transaction.type() != 0) {
    NyLightServiceManager::instance()->setRefEditState(state);
  }
}

}  // namespace

void RefEditReactor::beginCheckOut(NyDbLongTransaction& transaction) { setRefEditState(transaction, 1); }
void RefEditReactor::endCheckOut(NyDbLongTransaction& transaction) { setRefEditState(transaction, 2); }
void RefEditReactor::beginCheckIn(NyDbLongTransaction& transaction) { setRefEditState(transaction, 3); }
void RefEditReactor::endCheckIn(NyDbLongTransaction& transaction) { setRefEditState(transaction, 0); }
// Gives the same 0 as a finished check-in, so an abandoned edit does not leave the service at 1, 2
// or 3.
void RefEditReactor::abortLongTransaction(NyDbLongTransaction& transaction) { setRefEditState(transaction, 0); }
