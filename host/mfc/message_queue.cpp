/*
 * Keeps the posted messages, the timers and the message filters in one queue and hands the
 * messages on to their windows. Timers do not post by themselves: each look at the queue first
 * turns the timers that have fallen due into WM_TIMER messages, which line up behind those already
 * waiting. A message taken for handling passes the filters, then PreTranslateMessage, then
 * dispatch, and stops at the first that uses it up. The mutex covers only the message list and is
 * released before a handler runs, so handlers can post, set timers or pump again.
 */
#include "host/mfc/message_queue.h"

#include <algorithm>

#include "host/ed/idle_callbacks.h"
#include "host/mfc/focus.h"
#include "host/mfc/window.h"
#include "host/win/host_clock.h"

namespace Korb {

namespace {

// Windows does not let timers run faster than this.
constexpr UINT kMinimumElapse = 10;
// A pump handles at most this many messages, so that messages that post themselves cannot hold it.
constexpr int kMessagesPerPump = 10000;

bool inRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

// PreTranslateMessage of the window and then of each of its parents.
bool preTranslated(MSG& message) {
  // The walk goes up only from child windows, so it ends after the first window that is not a
  // child; the owner of that window is not asked.
  for (HWND w = message.hwnd; isLiveWindow(w); w = w->isChild() ? w->parent : nullptr) {
    if (CWnd* object = CWnd::FromHandlePermanent(w);
        object != nullptr && object->PreTranslateMessage(&message)) {
      return true;
    }
  }
  return false;
}

// Tick counts wrap after 2^32 ms, so times are compared by their difference.
bool isDue(DWORD due, DWORD now) {
  // The unsigned difference wraps and the cast gives it a sign: due 5 against now 0xFFFFFFFB gives
  // 10, so it is not due yet although 5 is the smaller number. This holds while the two times are
  // less than 2^31 ms apart.
  return static_cast<std::int32_t>(due - now) <= 0;
}

}  // namespace

MessageQueue& MessageQueue::instance() {
  static MessageQueue* queue = new MessageQueue;  // windows of static objects may post at exit
  return *queue;
}

void MessageQueue::post(const MSG& message) {
  std::lock_guard lock(mutex_);
  messages_.push_back(message);
}

std::size_t MessageQueue::waitingMessages() const {
  std::lock_guard lock(mutex_);
  return messages_.size();
}

bool MessageQueue::hasWaitingTimer(HWND window, UINT_PTR id) const {
  std::lock_guard lock(mutex_);
  return std::any_of(messages_.begin(), messages_.end(), [&](const MSG& m) {
    return m.message == WM_TIMER && m.hwnd == window && m.wParam == id;
  });
}

void MessageQueue::queueDueTimers() {
  const DWORD time = now();
  for (Timer& timer : timers_) {
    // A timer whose message is still waiting gets no second one, so a slow reader does not find a
    // heap of them. Its due time stays in the past until that message is gone.
    if (!isDue(timer.due, time) || hasWaitingTimer(timer.window, timer.id)) {
      continue;
    }
    MSG message;
    message.hwnd = timer.window;
    message.message = WM_TIMER;
    message.wParam = timer.id;
    message.lParam = reinterpret_cast<LPARAM>(timer.procedure);
    message.time = time;
    post(message);
    // Counted from now and not from the old due time, so missed periods are dropped: a 10 ms timer
    // due at 100 but looked at only at 135 posts one message and is next due at 145.
    timer.due = time + timer.elapse;
  }
}

bool MessageQueue::peek(MSG& message, HWND window, UINT first, UINT last, bool remove) {
  // Must come before the lock: it locks the same mutex itself, and a std::mutex must not be locked
  // twice by one thread.
  queueDueTimers();
  std::lock_guard lock(mutex_);
  for (auto it = messages_.begin(); it != messages_.end(); ++it) {
    if ((window == nullptr || it->hwnd == window) && inRange(it->message, first, last)) {
      message = *it;
      if (remove) {
        messages_.erase(it);
      }
      return true;
    }
  }
  return false;
}

bool MessageQueue::take(MSG& message) {
  return peek(message, nullptr, 0, 0, true);
}

bool MessageQueue::filtered(MSG& message) const {
  const std::vector<MessageFilter> filters = filters_;  // a filter may withdraw itself
  return std::any_of(filters.begin(), filters.end(), [&](MessageFilter filter) { return filter(&message); });
}

void MessageQueue::handle(MSG& message) {
  if (filtered(message) || preTranslated(message)) {
    return;
  }
  DispatchMessageW(&message);
}

bool MessageQueue::pumpOne() {
  MSG message;
  if (!take(message)) {
    return false;
  }
  handle(message);
  return true;
}

int MessageQueue::pump() {
  int handled = 0;
  // Each round looks for due timers again, so a timer that falls due while handlers run is served
  // in the same pump.
  while (handled < kMessagesPerPump && pumpOne()) {
    ++handled;
  }
  Korb::runIdleCallbacks();
  return handled;
}

void MessageQueue::advanceClock(DWORD milliseconds) {
  const DWORD target = now() + milliseconds;
  const auto earliest = [this] {
    const DWORD time = now();
    return std::min_element(timers_.begin(), timers_.end(), [time](const Timer& a, const Timer& b) {
      return static_cast<std::int32_t>(a.due - time) < static_cast<std::int32_t>(b.due - time);
    });
  };
  // Moves forward only: a handler may already have taken the clock past this time, and then the
  // step is not positive.
  const auto moveTo = [this](DWORD time) {
    const auto step = static_cast<std::int32_t>(time - now());
    if (step > 0) {
      HostClock::instance().advance(std::chrono::milliseconds(step));
    }
  };
  for (;;) {
    auto next = earliest();
    if (next == timers_.end() || !isDue(next->due, target)) {
      break;
    }
    moveTo(next->due);
    // Handlers may add or drop timers here, so `next` must not be used after the pump and the
    // earliest is searched for anew. With a frozen clock, a 10 ms timer set just before an advance
    // of 25 fires at 10 and 20, and the clock then stops at 25.
    pump();
    // A timer whose message is still waiting (the pump hit its bound) cannot fire again yet.
    if (auto after = earliest(); after != timers_.end() && isDue(after->due, now())) {
      break;
    }
  }
  moveTo(target);
  pump();
}

UINT_PTR MessageQueue::setTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
  if (window != nullptr && !isLiveWindow(window)) {
    return 0;
  }
  // Without a window, id 0 asks for a fresh id. A window's timer may keep id 0; the answer is then
  // 1, because 0 means failure.
  if (window == nullptr && id == 0) {
    id = nextThreadTimerId_++;
  }
  elapse = std::max(elapse, kMinimumElapse);
  for (Timer& timer : timers_) {
    if (timer.window == window && timer.id == id) {
      // Setting a timer again starts its period anew. A WM_TIMER already queued stays, with the
      // old procedure in its lParam.
      timer = {window, id, elapse, procedure, now() + elapse};
      return id != 0 ? id : 1;
    }
  }
  timers_.push_back({window, id, elapse, procedure, now() + elapse});
  return id != 0 ? id : 1;
}

bool MessageQueue::killTimer(HWND window, UINT_PTR id) {
  auto it = std::find_if(timers_.begin(), timers_.end(),
                         [&](const Timer& t) { return t.window == window && t.id == id; });
  if (it == timers_.end()) {
    return false;
  }
  timers_.erase(it);
  // A WM_TIMER that is already queued would otherwise still arrive after the timer was killed.
  std::lock_guard lock(mutex_);
  messages_.erase(std::remove_if(messages_.begin(), messages_.end(),
                                 [&](const MSG& m) {
                                   return m.message == WM_TIMER && m.hwnd == window && m.wParam == id;
                                 }),
                  messages_.end());
  return true;
}

void MessageQueue::forgetWindow(HWND window) {
  timers_.erase(
      std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.window == window; }),
      timers_.end());
  std::lock_guard lock(mutex_);
  messages_.erase(
      std::remove_if(messages_.begin(), messages_.end(), [&](const MSG& m) { return m.hwnd == window; }),
      messages_.end());
}

template <typename T>
static bool addOnce(std::vector<T>& list, T item) {
  // Null is refused because filtered() calls each entry without a check.
  if (item == nullptr || std::find(list.begin(), list.end(), item) != list.end()) {
    return false;
  }
  list.push_back(item);
  return true;
}

template <typename T>
static bool removeItem(std::vector<T>& list, T item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) {
    return false;
  }
  list.erase(it);
  return true;
}

bool MessageQueue::addFilter(MessageFilter filter) {
  return addOnce(filters_, filter);
}
bool MessageQueue::removeFilter(MessageFilter filter) {
  return removeItem(filters_, filter);
}
void MessageQueue::reset() {
  {
    std::lock_guard lock(mutex_);
    messages_.clear();
  }
  timers_.clear();
  filters_.clear();
  nextThreadTimerId_ = 1;
}

}  // namespace Korb

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Windows go and come on the main thread only; a window that is gone by the time its message is
  // taken gets nothing.
  MSG posted;
  posted.hwnd = window;
  posted.message = message;
  posted.wParam = wParam;
  posted.lParam = lParam;
  posted.time = Korb::MessageQueue::instance().now();
  Korb::MessageQueue::instance().post(posted);
  return TRUE;
}

BOOL PeekMessageW(LPMSG message, HWND window, UINT firstMessage, UINT lastMessage, UINT remove) {
  if (message == nullptr) {
    return FALSE;
  }
  return Korb::MessageQueue::instance().peek(*message, window, firstMessage, lastMessage,
                                             (remove & PM_REMOVE) != 0)
             ? TRUE
             : FALSE;
}

BOOL TranslateMessage(const MSG*) {
  return FALSE;
}

LRESULT DispatchMessageW(const MSG* message) {
  if (message == nullptr) {
    return 0;
  }
  // queueDueTimers put the procedure into lParam. This comes before the window check because a
  // timer set without a window has none to be live.
  if (message->message == WM_TIMER && message->lParam != 0) {
    auto procedure = reinterpret_cast<TIMERPROC>(message->lParam);
    procedure(message->hwnd, WM_TIMER, message->wParam, message->time);
    return 0;
  }
  if (!Korb::isLiveWindow(message->hwnd)) {
    return 0;
  }
  return Korb::deliverPostedMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
  return Korb::MessageQueue::instance().setTimer(window, id, elapse, procedure);
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  return Korb::MessageQueue::instance().killTimer(window, id) ? TRUE : FALSE;
}

BOOL AfxPumpMessage() {
  return Korb::MessageQueue::instance().pumpOne() ? TRUE : FALSE;
}
