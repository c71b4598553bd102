#pragma once
// The active-sun monitor: follows the active viewport's sun and tells its clients.

class NyViewportMonitor {
 public:
  // The monitor, made when none exists.
  static NyViewportMonitor* instance();
  // The monitor when one exists, else null; never makes one.
  static NyViewportMonitor* existing();
  // Deletes the monitor when one exists.
  static void destroy();
  virtual ~NyViewportMonitor();

 private:
  NyViewportMonitor() = default;
  static NyViewportMonitor* theMonitor;
};
