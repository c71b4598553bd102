#pragma once
// A document's input-point manager: point monitors, told of the point under the cursor while the
// host asks for input in the drawing view (a point or an object pick).
#include <vector>

#include "hostapi/db/geometry.h"
#include "hostapi/korb_api.h"

// What a monitor is told of the cursor's place.
struct NyEdInputPoint {
  NyGePoint3d computedPoint;  // world coordinates
};

class KORB_API NyEdInputPointMonitor {
 public:
  virtual ~NyEdInputPointMonitor();
  // 0 when the monitor had nothing to add.
  virtual int monitorInputPoint(const NyEdInputPoint& input) = 0;
};

class KORB_API NyEdInputPointManager {
 public:
  // 0 added; 506 for null; 33 when it is there already (the testkit can refuse: "addPointMonitor").
  int addPointMonitor(NyEdInputPointMonitor* monitor);
  // 0 removed; 33 when it was not there.
  int removePointMonitor(NyEdInputPointMonitor* monitor);
  const std::vector<NyEdInputPointMonitor*>& pointMonitors() const { return monitors_; }
  // The host tells every monitor, in the order they were added.
  void tellMonitors(const NyGePoint3d& point);

 private:
  std::vector<NyEdInputPointMonitor*> monitors_;
};
