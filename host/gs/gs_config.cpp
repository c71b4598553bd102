/*
 * Holds the graphics settings shared by the whole process and tells reactors when hardware
 * acceleration changes. nygsGetConfig() and each kernel's getConfig() return the same object, so a
 * change made through one shows in the others.
 */
#include "hostapi/gs/gs_config.h"

#include <algorithm>

#include "hostapi/gs/graphics_kernel.h"

NyGsConfigReactor::~NyGsConfigReactor() = default;

void NyGsConfig::setHardwareAcceleration(bool on) {
  // Setting the value already held tells nobody.
  if (on == acceleration_) return;
  acceleration_ = on;
  const std::vector<NyGsConfigReactor*> told = reactors_;  // a reactor may remove itself
  for (NyGsConfigReactor* reactor : told) reactor->onConfigChanged(on);
}

// Null and duplicates are ignored, so a reactor hears of a change once. The pointers are not
// owned.
void NyGsConfig::addReactor(NyGsConfigReactor* reactor) {
  if (reactor != nullptr && std::find(reactors_.begin(), reactors_.end(), reactor) == reactors_.end()) {
    reactors_.push_back(reactor);
  }
}

void NyGsConfig::removeReactor(NyGsConfigReactor* reactor) {
  reactors_.erase(std::remove(reactors_.begin(), reactors_.end(), reactor), reactors_.end());
}

void NyGsConfig::reset() {
  // Set directly, so a reset does not notify the reactors it drops.
  acceleration_ = true;
  settings_ = {};
  reactors_.clear();
}

NyGsConfig* nygsGetConfig() {
  static NyGsConfig config;
  return &config;
}

NyGsConfig* NyGsGraphicsKernel::getConfig() const {
  return nygsGetConfig();
}
