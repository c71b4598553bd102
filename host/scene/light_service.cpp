#include "hostapi/scene/light_service.h"

#include <algorithm>

#include "host/testkit/event_log.h"

NyLightServiceReactor::~NyLightServiceReactor() = default;

NyLightServiceManager* NyLightServiceManager::instance() {
  static NyLightServiceManager manager;
  return &manager;
}

int NyLightServiceManager::addReactor(NyLightServiceReactor* reactor) {
  if (reactor == nullptr) {
    return 506;
  }
  if (hasReactor(reactor)) {
    return 33;
  }
  Korb::Testkit::recordEvent(L"lightService.addReactor");
  reactors_.push_back(reactor);
  return 0;
}

int NyLightServiceManager::removeReactor(NyLightServiceReactor* reactor) {
  if (!hasReactor(reactor)) {
    return 33;
  }
  Korb::Testkit::recordEvent(L"lightService.removeReactor");
  std::erase(reactors_, reactor);
  return 0;
}

bool NyLightServiceManager::hasReactor(const NyLightServiceReactor* reactor) const {
  return std::find(reactors_.begin(), reactors_.end(), reactor) != reactors_.end();
}

void NyLightServiceManager::notifyLightModified(const NyDbObject* light) {
  for (NyLightServiceReactor* reactor : std::vector(reactors_)) {
    reactor->lightModified(light);
  }
}
