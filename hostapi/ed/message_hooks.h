#pragma once
// Hooks into the host's message loop: message filters see every message the host's loop takes from
// its queue before the window does (true uses the message up), and idle callbacks run each time the
// loop has handled what was waiting. The idle callbacks are the host's one list (idle_callback.h).
#include "hostapi/ed/idle_callback.h"
#include "hostapi/korb_api.h"
#include "hostapi/mfc/message_loop.h"

using NyedFilterWinMsgFn = bool (*)(MSG* message);
using NyedOnIdleMsgFn = NyedIdleFunction;

// False when the function is null or registered already.
KORB_API bool nyedRegisterFilterWinMsg(NyedFilterWinMsgFn filter);
// False when the function was not registered.
KORB_API bool nyedRemoveFilterWinMsg(NyedFilterWinMsgFn filter);
KORB_API bool nyedRegisterOnIdleWinMsg(NyedOnIdleMsgFn callback);
KORB_API bool nyedRemoveOnIdleWinMsg(NyedOnIdleMsgFn callback);
