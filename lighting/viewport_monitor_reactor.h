#pragma once
// The sun properties palette's client of the active-sun monitor.
#include "hostapi/scene/sun_monitor_client.h"

class NySunPropVMReactor : public NyViewportMonitorReactor {
 public:
  // Posts the refresh message to the active palette of the sun properties palette set.
  void sunChanged(const NyDbSun* sun) override;
  // Leaves the monitor that is going away; never makes a new one.
  void monitorDestroyed() override;
};
