/*
 * Passes message filters on to the message queue and idle hooks to the idle callback list, so a
 * function registered through either idle interface is the same single entry.
 */
#include "hostapi/ed/message_hooks.h"

#include "host/mfc/message_queue.h"

bool nyedRegisterFilterWinMsg(NyedFilterWinMsgFn filter) {
  return Korb::MessageQueue::instance().addFilter(filter);
}

bool nyedRemoveFilterWinMsg(NyedFilterWinMsgFn filter) {
  return Korb::MessageQueue::instance().removeFilter(filter);
}

bool nyedRegisterOnIdleWinMsg(NyedOnIdleMsgFn callback) { return nyedRegisterIdleCallback(callback); }

bool nyedRemoveOnIdleWinMsg(NyedOnIdleMsgFn callback) { return nyedRemoveIdleCallback(callback); }
