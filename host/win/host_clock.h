#pragma once
// The one clock behind GetTickCount and QueryPerformanceCounter. Any thread may read it.
#include <chrono>
#include <cstdint>
#include <mutex>

#include "hostapi/korb_api.h"

namespace Korb {

class KORB_API HostClock {
 public:
  static HostClock& instance();

  // Time since the host started, plus whatever a test advanced it by.
  std::chrono::microseconds now() const;
  // Stops the clock at its current reading; freezing a frozen clock changes nothing.
  void freeze();
  // Lets a frozen clock run on from its reading.
  void resume();
  bool isFrozen() const;
  // Moves the clock on; a negative step is ignored (the clock never goes back).
  void advance(std::chrono::microseconds step);

 private:
  HostClock();
  std::chrono::microseconds elapsedLocked() const;

  mutable std::mutex mutex_;
  std::chrono::steady_clock::time_point origin_;
  std::chrono::microseconds offset_{0};
  bool frozen_ = false;
  std::chrono::microseconds frozenAt_{0};
};

}  // namespace Korb
