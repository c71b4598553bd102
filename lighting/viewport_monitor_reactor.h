#pragma once
// The sun properties palette's client of the active-sun monitor.
#include "hostapi/scene/sun_monitor_client.h"

class NySunPropVMReactor : public NyViewportMonitorReactor {
 public:
  // The palette set keeps no palette window here, so there is nothing to refresh.
  void sunChanged(const NyDbSun* /*sun*/) override {}
  // Leaves the monitor that is going away; never makes a new one.
  void monitorDestroyed() override;
};
