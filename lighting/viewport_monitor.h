#pragma once
// The active-sun monitor: follows the active viewport's sun and tells its clients.
#include <memory>
#include <set>

#include "hostapi/db/object_id.h"
#include "lighting/viewport_monitor_reactor.h"

class NyDbVMSunReactor;

class NyViewportMonitor {
 public:
  // The monitor, made when none exists; null when it cannot follow the current viewport.
  static NyViewportMonitor* instance();
  // The monitor when one exists, else null; never makes one.
  static NyViewportMonitor* existing();
  // Deletes the monitor when one exists; existing() answers null from the start.
  static void destroy();
  // The monitor while destroy() deletes it (its clients are told then), else null.
  static NyViewportMonitor* beingDestroyed();
  // How many monitors were made in this process: whoever only means to end the monitor must not make
  // one to do it.
  static int madeCount();
  virtual ~NyViewportMonitor();

  // 3 for a null client, 33 when already registered (add) or absent (remove), else 0.
  int addReactor(NyViewportMonitorReactor* client);
  int removeReactor(NyViewportMonitorReactor* client);
  bool hasReactor(NyViewportMonitorReactor* client) const { return clients_.count(client) != 0; }

  // The sun of the current viewport: 51 without CVPORT, 600 for no viewport or (without create) no
  // sun, 124 without a database, or the status of the open; with create a viewport without a sun
  // gets a new one, switched off.
  static int getActiveSun(NyDbObjectId& sunId, bool create);
  static int createSunForCurrentViewport(NyDbObjectId& sunId);

  // With a null or unknown id the clients hear of a default sun.
  void notifySunChanged(const NyDbObjectId& sunId);
  void fireSunChanged(const NyDbSun* sun);
  void fireViewportChanged(const NyDbObject* viewport);

  NyDbVMSunReactor* sunReactor() const { return sunReactor_.get(); }

 private:
  NyViewportMonitor();
  int createSunReactor();

  std::set<NyViewportMonitorReactor*> clients_;
  std::unique_ptr<NyDbVMSunReactor> sunReactor_;
  static NyViewportMonitor* theMonitor;
  static NyViewportMonitor* dyingMonitor;
  static int made;
};
