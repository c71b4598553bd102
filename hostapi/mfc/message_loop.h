#pragma once
// The host's message queue: posted messages and timers on the host's clock. The host pumps it
// between commands, while a prompt waits and while a modal window is open; a module's wait loop
// pumps it with PeekMessage and DispatchMessage, or AfxPumpMessage.
#include "hostapi/korb_api.h"
#include "hostapi/mfc/rect.h"
#include "hostapi/win/host_clock.h"
#include "hostapi/win/types.h"

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};
using LPMSG = MSG*;

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

// Takes the next message for `window` (any window when null) within the message range (0, 0: all),
// after the timers that fell due have been queued. FALSE when there is none.
KORB_API BOOL PeekMessageW(LPMSG message, HWND window, UINT firstMessage, UINT lastMessage, UINT remove);
inline BOOL PeekMessage(LPMSG message, HWND window, UINT firstMessage, UINT lastMessage, UINT remove) {
  return PeekMessageW(message, window, firstMessage, lastMessage, remove);
}
// Turns a key message into WM_CHAR where it stands for a character; the headless keyboard types
// characters directly, so there is nothing to translate.
KORB_API BOOL TranslateMessage(const MSG* message);
// Hands the message to its window (a WM_TIMER with a timer procedure to that procedure).
KORB_API LRESULT DispatchMessageW(const MSG* message);
inline LRESULT DispatchMessage(const MSG* message) {
  return DispatchMessageW(message);
}

// Timers: every `elapse` ms of the host clock (GetTickCount) the window gets WM_TIMER with the id,
// or the procedure is called, when the queue is pumped. A timer without a window gets a new id,
// which SetTimer answers. Setting an existing (window, id) again restarts it. A due timer fires once
// however late it is.
using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR id, DWORD time);
KORB_API UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
KORB_API BOOL KillTimer(HWND window, UINT_PTR id);

// TRUE while a window handles a message that came through the queue (posted, or a timer's), FALSE
// while it handles one sent to it, so a window can refuse what only a caller in the process may send.
KORB_API BOOL InPostedMessage();

// The application thread's pump: handles one waiting message as the host's own loop does (message
// filters, then PreTranslateMessage, then the window); FALSE when none was waiting.
KORB_API BOOL AfxPumpMessage();
// Handles the dialog's keyboard: Enter presses the default button, Escape cancels. TRUE when the
// message was for the dialog or one of its controls and has been handled.
KORB_API BOOL IsDialogMessageW(HWND dialog, LPMSG message);
inline BOOL IsDialogMessage(HWND dialog, LPMSG message) {
  return IsDialogMessageW(dialog, message);
}
