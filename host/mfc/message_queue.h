#pragma once
// The host's one message queue: posted messages, timers on the host's clock and message filters; a
// pump ends with the host's idle callbacks. Nothing runs by itself: korb and the tests pump it, and so
// do the host's prompts, its modal windows and a module's wait loop. The timers follow the host clock
// (GetTickCount), which a test may freeze so that it moves only by advanceClock.
#include <deque>
#include <mutex>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/mfc/message_loop.h"

namespace Korb {

// Hands a message taken from the queue to its window, marked as posted (see InPostedMessage).
KORB_API LRESULT deliverPostedMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

using MessageFilter = bool (*)(MSG* message);

class KORB_API MessageQueue {
 public:
  static MessageQueue& instance();

  // Any thread may post.
  void post(const MSG& message);
  // The next message (for `window` when not null, within the range when not 0, 0), after queueing
  // the timers that fell due; false when there is none.
  bool peek(MSG& message, HWND window, UINT first, UINT last, bool remove);
  // Handles one message as the host's loop does: the message filters, then PreTranslateMessage of
  // the window and its parents, then the window. False when the queue was empty.
  bool pumpOne();
  // Handles every waiting message (and those they post, up to a bound), then runs the idle
  // callbacks once. Answers the number of messages handled.
  int pump();
  // Moves the host clock on, firing each timer at the times it falls due, in time order, and pumps.
  void advanceClock(DWORD milliseconds);
  DWORD now() const { return GetTickCount(); }

  UINT_PTR setTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
  bool killTimer(HWND window, UINT_PTR id);
  std::size_t timerCount() const { return timers_.size(); }
  std::size_t waitingMessages() const;
  // Drops the window's timers and waiting messages.
  void forgetWindow(HWND window);

  bool addFilter(MessageFilter filter);
  bool removeFilter(MessageFilter filter);
  // Offers the message to the filters; true when one of them used it up.
  bool filtered(MSG& message) const;

  // Back to the start: nothing queued, no timers or filters.
  void reset();

 private:
  struct Timer {
    HWND window;
    UINT_PTR id;
    UINT elapse;
    TIMERPROC procedure;
    DWORD due;
  };
  void queueDueTimers();
  bool hasWaitingTimer(HWND window, UINT_PTR id) const;
  bool take(MSG& message);
  void handle(MSG& message);

  mutable std::mutex mutex_;  // guards `messages_`; everything else is the main thread's
  std::deque<MSG> messages_;
  std::vector<Timer> timers_;
  std::vector<MessageFilter> filters_;
  UINT_PTR nextThreadTimerId_ = 1;
};

}  // namespace Korb
