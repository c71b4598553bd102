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
  // How many monitors were made in this process: whoever only means to end the monitor must not make
  // one to do it.
  static int madeCount();
  virtual ~NyViewportMonitor();

 private:
  NyViewportMonitor();
  static NyViewportMonitor* theMonitor;
  static int made;
};
