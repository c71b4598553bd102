/*
 * Forwards the clock calls to the single HostClock instance, so freezing, advancing and resuming
 * act on one shared clock; FrozenHostClock pairs freeze and resume by scope.
 */
#include "host/testkit/host_clock_control.h"

#include "host/win/host_clock.h"

namespace Korb::Testkit {

void freezeHostClock() {
  HostClock::instance().freeze();
}
void advanceHostClock(std::chrono::microseconds step) {
  HostClock::instance().advance(step);
}
void resumeHostClock() {
  HostClock::instance().resume();
}

FrozenHostClock::FrozenHostClock() {
  freezeHostClock();
}
FrozenHostClock::~FrozenHostClock() {
  resumeHostClock();
}

}  // namespace Korb::Testkit
