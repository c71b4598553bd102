#pragma once
// The graphics-system toolkit behind the material previews: its globals (referenced, initialised
// once, told to reactors), its virtual devices and the names they are made by.
#include <memory>
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

namespace VKT {

// The one copy of a name: equal names give the same pointer, valid for the process.
KORB_API const wchar_t* intern(const wchar_t* name);

namespace Devices {

struct CreationParameters {
  HWND window = nullptr;
  const wchar_t* name = nullptr;  // interned
};

class KORB_API AVirtualDevice {
 public:
  explicit AVirtualDevice(const CreationParameters& parameters);
  virtual ~AVirtualDevice();
  const wchar_t* GetName() const { return parameters_.name; }
  const CreationParameters& GetCreationParameters() const { return parameters_; }
  // The device's two shader-cache settings, in this order.
  void SetShaderCacheEnabled(bool enabled) { shaderCacheEnabled_ = enabled; }
  void SetShaderCachePersistent(bool persistent) { shaderCachePersistent_ = persistent; }
  bool shaderCacheEnabled() const { return shaderCacheEnabled_; }
  bool shaderCachePersistent() const { return shaderCachePersistent_; }

 private:
  CreationParameters parameters_;
  bool shaderCacheEnabled_ = false;
  bool shaderCachePersistent_ = false;
};

namespace Sys {

// A new device, the caller's.
KORB_API AVirtualDevice* CreateVirtualDevice(const CreationParameters& parameters);
// A new device of the name for the window, the caller's; null for a name that names no device.
KORB_API AVirtualDevice* DefaultVirtualDevice(HWND window, const wchar_t* name, bool shared);
// The devices the graphics system has itself (the host's views' own), not the caller's.
KORB_API std::vector<AVirtualDevice*> VirtualDevices();
// The testkit gives the system a device of its own, or takes them all away.
KORB_API void AddSystemDevice(const CreationParameters& parameters);
KORB_API void ClearSystemDevices();

}  // namespace Sys
}  // namespace Devices

namespace Plandor {

class KORB_API VKTGlobalReactor {
 public:
  virtual ~VKTGlobalReactor();
  virtual void onGlobalsChanged() {}
  // The graphics system is going away: devices and the widgets drawn with them must go first.
  virtual void onGraphicsSystemShutdown() {}
};

class KORB_API VKTGlobals {
 public:
  static VKTGlobals& instance();
  void addRef() { ++references_; }
  void release() { references_ = references_ > 0 ? references_ - 1 : 0; }
  int references() const { return references_; }
  void initializeGFXToolkit() { ++toolkitInitializations_; }
  int toolkitInitializations() const { return toolkitInitializations_; }
  void setFragmentLibraryPath(const wchar_t* path) { fragmentLibrary_ = path != nullptr ? path : L""; }
  const std::wstring& fragmentLibraryPath() const { return fragmentLibrary_; }
  void addReactor(VKTGlobalReactor* reactor);
  void removeReactor(VKTGlobalReactor* reactor);
  bool hasReactor(const VKTGlobalReactor* reactor) const;
  // Everything back as at the start (the testkit's reset).
  void reset();

 private:
  int references_ = 0;
  int toolkitInitializations_ = 0;
  std::wstring fragmentLibrary_;
  std::vector<VKTGlobalReactor*> reactors_;
};

}  // namespace Plandor
}  // namespace VKT
