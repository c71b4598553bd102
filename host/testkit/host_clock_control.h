#pragma once
// Steering the host clock from a test: freeze it so that it moves only when told to.
#include <chrono>

#include "hostapi/korb_api.h"

namespace Korb::Testkit {

KORB_API void freezeHostClock();
// Moves the clock on (frozen or not).
KORB_API void advanceHostClock(std::chrono::microseconds step);
KORB_API void resumeHostClock();

// Freezes the clock for its lifetime.
class KORB_API FrozenHostClock {
 public:
  FrozenHostClock();
  ~FrozenHostClock();
  FrozenHostClock(const FrozenHostClock&) = delete;
  FrozenHostClock& operator=(const FrozenHostClock&) = delete;
  void advance(std::chrono::microseconds step) { advanceHostClock(step); }
};

}  // namespace Korb::Testkit
