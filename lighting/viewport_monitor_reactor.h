#pragma once
// A client of the active-sun monitor: told when the active sun or viewport changes and when the
// monitor goes away. The objects passed are open only for the call.
class NyDbSun;
class NyDbObject;

class NyViewportMonitorReactor {
 public:
  virtual ~NyViewportMonitorReactor() = default;
  virtual void sunChanged(const NyDbSun* sun) = 0;
  virtual void viewportChanged(const NyDbObject* /*viewport*/) {}
  virtual void monitorDestroyed() = 0;
};

// The sun properties palette's client.
class NySunPropVMReactor : public NyViewportMonitorReactor {
 public:
  // The palette set keeps no palette window here, so there is nothing to refresh.
  void sunChanged(const NyDbSun* /*sun*/) override {}
  // Leaves the monitor that is going away; never makes a new one.
  void monitorDestroyed() override;
};
