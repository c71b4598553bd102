#include "lighting/sun_host.h"

#include "hostapi/status.h"
#include "lighting/viewport_monitor.h"

namespace {
// Handed to the host's sun services while the module is mapped.
NySunHost theSunHost;
}  // namespace

NySunHost::NySunHost() {
  NySunServices::setHost(this);
}

NySunHost::~NySunHost() {
  NySunServices::setHost(nullptr);
}

int NySunHost::getActiveSun(NyDbObjectId& sunId, bool create) {
  return NyViewportMonitor::getActiveSun(sunId, create);
}
