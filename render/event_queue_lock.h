#pragma once
// The lock of a render context's event queue. Graphics threads post in bursts and each holds the
// lock for a few instructions, so a waiter spins briefly before it gives its time slice away,
// instead of sleeping in the kernel at the first contention.
#include <atomic>
#include <thread>

class EventQueueLock {
 public:
  void lock() {
    for (;;) {
      if (!locked_.exchange(true, std::memory_order_acquire)) {
        return;
      }
      for (int spins = 0; locked_.load(std::memory_order_relaxed); ++spins) {
        if (spins >= kSpinsBeforeYield) {
          std::this_thread::yield();
        }
      }
    }
  }
  bool try_lock() { return !locked_.exchange(true, std::memory_order_acquire); }
  void unlock() { locked_.store(false, std::memory_order_release); }

 private:
  static constexpr int kSpinsBeforeYield = 64;
  std::atomic<bool> locked_{false};
};
