#include "lighting/light_esw_reactor.h"

#include "hostapi/status.h"

LightEswReactor::~LightEswReactor() {
  if (NyLightServiceManager::instance()->hasReactor(this)) {
    NyLightServiceManager::instance()->removeReactor(this);
  }
}

int LightEswReactor::init() {
  const int status = NyESWObjectReactor::init();
  if (status != Korb::eOk) {
    return status;
  }
  NyLightServiceManager::instance()->addReactor(this);
  return Korb::eOk;
}

void LightEswReactor::lightModified(const NyDbObject* light) {
  if (light != nullptr && isEnabled()) {
    setDirty(true);
  }
}
