/*
 * Keeps a list of borrowed monitor pointers and tells each one of a point; nothing here deletes a
 * monitor, so it has to be removed before it is destroyed.
 */
#include "hostapi/ed/input_point_manager.h"

#include <algorithm>

#include "host/testkit/failures.h"
#include "hostapi/status.h"

NyEdInputPointMonitor::~NyEdInputPointMonitor() = default;

int NyEdInputPointManager::addPointMonitor(NyEdInputPointMonitor* monitor) {
  if (monitor == nullptr) return Korb::eNullPtr;
  // A failure the test kit asks for gives the same eInvalidKey as adding a monitor twice.
  if (Korb::Testkit::shouldFail(L"addPointMonitor") ||
      std::find(monitors_.begin(), monitors_.end(), monitor) != monitors_.end())
    return Korb::eInvalidKey;
  monitors_.push_back(monitor);
  return Korb::eOk;
}

int NyEdInputPointManager::removePointMonitor(NyEdInputPointMonitor* monitor) {
  const auto before = monitors_.size();
  std::erase(monitors_, monitor);
  return monitors_.size() < before ? Korb::eOk : Korb::eInvalidKey;
}

void NyEdInputPointManager::tellMonitors(const NyGePoint3d& point) {
  const NyEdInputPoint input{point};
  // A monitor may remove itself while it is told.
  for (NyEdInputPointMonitor* monitor : std::vector(monitors_)) {
    // Skips a monitor that an earlier one removed in this round; one added meanwhile waits for the
    // next point.
    if (std::find(monitors_.begin(), monitors_.end(), monitor) != monitors_.end())
      monitor->monitorInputPoint(input);
  }
}
