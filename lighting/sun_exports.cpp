// The active sun for the host's other modules, under plain names.
#include "hostapi/korb_api.h"
#include "hostapi/status.h"
#include "lighting/viewport_monitor.h"

// A null client is refused before the monitor is asked for. With no monitor the answer is
// eNullPtr; otherwise it is the monitor's own status.
KORB_EXPORT int addReactor(NyViewportMonitorReactor* client) {
  if (client == nullptr) return Korb::eInvalidInput;
  NyViewportMonitor* monitor = NyViewportMonitor::instance();
  return monitor != nullptr ? monitor->addReactor(client) : Korb::eNullPtr;
}

// Asks existing() where addReactor asks instance(); with no monitor there is no registration to
// undo, hence eInvalidKey.
KORB_EXPORT int removeReactor(NyViewportMonitorReactor* client) {
  if (client == nullptr) return Korb::eInvalidInput;
  NyViewportMonitor* monitor = NyViewportMonitor::existing();
  return monitor != nullptr ? monitor->removeReactor(client) : Korb::eInvalidKey;
}

KORB_EXPORT int getActiveSun(NyDbObjectId& sunId, bool create) {
  return NyViewportMonitor::getActiveSun(sunId, create);
}
