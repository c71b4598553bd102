/*
 * Holds the process-wide state behind virtual devices and global reactors. Device names are
 * interned, so equal names share one pointer and can be compared by address. System devices are
 * owned by a list in this code, while devices from the two creating functions belong to the
 * caller.
 */
#include "hostapi/gs/vkt.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace VKT {

// Nodes of a std::set do not move, so a returned pointer stays valid while other names are added.
// The lock guards the shared set; null passes through as null.
const wchar_t* intern(const wchar_t* name) {
  static std::mutex mutex;
  static std::set<std::wstring> names;
  if (name == nullptr) return nullptr;
  std::lock_guard lock(mutex);
  return names.insert(name).first->c_str();
}

namespace Devices {

AVirtualDevice::AVirtualDevice(const CreationParameters& parameters) : parameters_(parameters) {
  // Replaces the copied pointer, so the device does not depend on the lifetime of the caller's
  // name buffer.
  parameters_.name = intern(parameters.name);
}

AVirtualDevice::~AVirtualDevice() = default;

namespace Sys {
namespace {

std::vector<std::unique_ptr<AVirtualDevice>>& systemDevices() {
  static std::vector<std::unique_ptr<AVirtualDevice>> devices;
  return devices;
}

bool isDeviceName(const wchar_t* name) {
  const wchar_t* interned = intern(name);
  return interned != nullptr &&
         (interned == intern(L"VirtualDeviceDx11") || interned == intern(L"VirtualDeviceDx12") ||
          interned == intern(L"VirtualDeviceOGL"));
}

}  // namespace

AVirtualDevice* CreateVirtualDevice(const CreationParameters& parameters) {
  return new AVirtualDevice(parameters);
}

AVirtualDevice* DefaultVirtualDevice(HWND window, const wchar_t* name, bool /*shared*/) {
  // An unknown or null name gives null instead of a device.
  return isDeviceName(name) ? new AVirtualDevice({window, name}) : nullptr;
}

// The pointers are borrowed: ClearSystemDevices destroys the devices and leaves them dangling.
std::vector<AVirtualDevice*> VirtualDevices() {
  std::vector<AVirtualDevice*> devices;
  for (const auto& device : systemDevices()) devices.push_back(device.get());
  return devices;
}

void AddSystemDevice(const CreationParameters& parameters) {
  systemDevices().push_back(std::make_unique<AVirtualDevice>(parameters));
}

void ClearSystemDevices() {
  systemDevices().clear();
}

}  // namespace Sys
}  // namespace Devices

namespace Plandor {

VKTGlobalReactor::~VKTGlobalReactor() = default;

VKTGlobals& VKTGlobals::instance() {
  static VKTGlobals globals;
  return globals;
}

void VKTGlobals::addReactor(VKTGlobalReactor* reactor) {
  // Null and repeated reactors are ignored, so one removal is enough.
  if (reactor != nullptr && !hasReactor(reactor)) reactors_.push_back(reactor);
}

void VKTGlobals::removeReactor(VKTGlobalReactor* reactor) {
  reactors_.erase(std::remove(reactors_.begin(), reactors_.end(), reactor), reactors_.end());
}

bool VKTGlobals::hasReactor(const VKTGlobalReactor* reactor) const {
  return std::find(reactors_.begin(), reactors_.end(), reactor) != reactors_.end();
}

// Overwrites the single instance in place: references from instance() stay good, and registered
// reactors are dropped without being deleted.
void VKTGlobals::reset() {
  *this = VKTGlobals();
}

}  // namespace Plandor
}  // namespace VKT
