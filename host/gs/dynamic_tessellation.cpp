/*
 * Keeps one suspended flag for the whole process, false at the start; setting it returns the value
 * from before and records an event even when nothing changed.
 */
#include "hostapi/gs/dynamic_tessellation.h"

#include "host/testkit/event_log.h"

namespace {

bool& suspended() {
  static bool state = false;
  return state;
}

}  // namespace

bool nygsIsDynamicTessellationSuspended() {
  return suspended();
}

bool nygsSuspendDynamicTessellation(bool suspend) {
  const bool before = suspended();
  suspended() = suspend;
  Korb::Testkit::recordEvent(suspend ? L"gs.dynamicTessellation:suspended"
                                     : L"gs.dynamicTessellation:resumed");
  return before;
}
