#pragma once
// A client of the module's active-sun monitor (registered with its exports addReactor and
// removeReactor): told when the active sun or viewport changes and when the monitor goes away. The
// objects passed are open only for the call.
class NyDbSun;
class NyDbObject;

class NyViewportMonitorReactor {
 public:
  virtual ~NyViewportMonitorReactor() = default;
  virtual void sunChanged(const NyDbSun* sun) = 0;
  virtual void viewportChanged(const NyDbObject* /*viewport*/) {}
  virtual void monitorDestroyed() = 0;
};
