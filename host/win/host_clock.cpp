/*
 * Serves the tick count and the performance counter from one steady clock that can be frozen,
 * resumed and moved on. A running clock reads the time since its origin plus an offset, a frozen
 * one reads a stored value.
 */
#include "host/win/host_clock.h"

#include "hostapi/win/host_clock.h"

namespace {

constexpr long long kCounterFrequency = 10'000'000;  // counts per second: 100 ns each

}  // namespace

namespace Korb {

HostClock& HostClock::instance() {
  static HostClock clock;
  return clock;
}

HostClock::HostClock() : origin_(std::chrono::steady_clock::now()) {}

// The caller holds the mutex, which is not recursive.
std::chrono::microseconds HostClock::elapsedLocked() const {
  if (frozen_) {
    return frozenAt_;
  }
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - origin_) +
         offset_;
}

std::chrono::microseconds HostClock::now() const {
  std::lock_guard lock(mutex_);
  return elapsedLocked();
}

void HostClock::freeze() {
  std::lock_guard lock(mutex_);
  if (!frozen_) {
    // Read before the flag is set, or the old frozenAt_ would come back.
    frozenAt_ = elapsedLocked();
    frozen_ = true;
  }
}

void HostClock::resume() {
  std::lock_guard lock(mutex_);
  if (frozen_) {
    frozen_ = false;
    // Frozen at 5 s and resumed 8 s after the origin, the offset becomes -3 s, so the reading goes
    // on from 5 s.
    offset_ = frozenAt_ - std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - origin_);
  }
}

bool HostClock::isFrozen() const {
  std::lock_guard lock(mutex_);
  return frozen_;
}

void HostClock::advance(std::chrono::microseconds step) {
  if (step.count() <= 0) {
    return;
  }
  std::lock_guard lock(mutex_);
  (frozen_ ? frozenAt_ : offset_) += step;
}

}  // namespace Korb

DWORD GetTickCount() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Korb::HostClock::instance().now());
  // Keeps the low 32 bits, so the count wraps after about 49.7 days.
  return static_cast<DWORD>(static_cast<unsigned long long>(ms.count()));
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (count == nullptr) {
    return FALSE;
  }
  // Ten counts per microsecond: 3 become 30.
  count->QuadPart = Korb::HostClock::instance().now().count() * (kCounterFrequency / 1'000'000);
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (frequency == nullptr) {
    return FALSE;
  }
  frequency->QuadPart = kCounterFrequency;
  return TRUE;
}
