#include "hostapi/ed/gizmo_service.h"

#include "hostapi/rx/rx_class.h"
#include "hostapi/rx/rx_dictionary.h"

NYRX_DEFINE_MEMBERS(NyGzClassFactory, NyRxObject)
NYRX_DEFINE_MEMBERS(NyGzService, NyRxObject)

NyGzService* NyGzService::getService() { return NyGzService::cast(nyrxSysRegistry()->at(NYGZ_SERVICE_OBJ)); }

bool NyGzService::registerClass(const wchar_t* classId, NyGzClassFactory* factory) {
  if (classId == nullptr || factory == nullptr) {
    return false;
  }
  return factories_.emplace(classId, factory).second;
}

bool NyGzService::unregisterClass(const wchar_t* classId) { return classId != nullptr && factories_.erase(classId) > 0; }

NyGzClassFactory* NyGzService::factory(const wchar_t* classId) const {
  if (classId == nullptr) {
    return nullptr;
  }
  auto it = factories_.find(classId);
  return it != factories_.end() ? it->second : nullptr;
}
