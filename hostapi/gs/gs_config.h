#pragma once
// The graphics system's configuration: whether hardware acceleration is on and which kind of device
// draws, with the reactors told when acceleration is switched.
#include <vector>

#include "hostapi/korb_api.h"

class KORB_API NyGsConfigReactor {
 public:
  virtual ~NyGsConfigReactor();
  virtual void onConfigChanged(bool hardwareAcceleration) = 0;
};

class KORB_API NyGsConfig {
 public:
  // Device kinds: 2 Direct3D 11, 3 Direct3D 12, 4 OpenGL; others have no virtual device.
  struct DeviceSettings {
    int deviceKind = 3;
  };

  bool isHardwareAccelerationEnabled() const { return acceleration_; }
  const DeviceSettings& getDeviceSettings() const { return settings_; }
  // Tells every reactor when the setting changes.
  void setHardwareAcceleration(bool on);
  void setDeviceKind(int kind) { settings_.deviceKind = kind; }
  // A reactor is added once.
  void addReactor(NyGsConfigReactor* reactor);
  void removeReactor(NyGsConfigReactor* reactor);
  const std::vector<NyGsConfigReactor*>& reactors() const { return reactors_; }
  // Back to acceleration on, Direct3D 12, no reactors (the testkit's reset).
  void reset();

 private:
  bool acceleration_ = true;
  DeviceSettings settings_;
  std::vector<NyGsConfigReactor*> reactors_;
};

// The host's one configuration, shared by its kernels.
KORB_API NyGsConfig* nygsGetConfig();
