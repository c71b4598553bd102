#include "hostapi/ed/gizmo_service.h"

#include "host/testkit/event_log.h"

#include "hostapi/rx/rx_class.h"
#include "hostapi/rx/rx_dictionary.h"

NYRX_DEFINE_MEMBERS(NyGzGizmo, NyRxObject)
NYRX_DEFINE_MEMBERS(NyGzClassFactory, NyRxObject)
NYRX_DEFINE_MEMBERS(NyGzService, NyRxObject)

NyGzService* NyGzService::getService() { return NyGzService::cast(nyrxSysRegistry()->at(NYGZ_SERVICE_OBJ)); }

int NyGzService::registerClass(const wchar_t* classId, NyGzClassFactory* factory) {
  if (classId == nullptr || *classId == 0 || factory == nullptr) {
    return 3;
  }
  Korb::Testkit::recordEvent(std::wstring(L"gizmo.register:") + classId);
  return factories_.emplace(classId, factory).second ? 0 : 23;
}

int NyGzService::unregisterClass(const wchar_t* classId) {
  if (classId != nullptr) {
    Korb::Testkit::recordEvent(std::wstring(L"gizmo.unregister:") + classId);
  }
  return (classId != nullptr && factories_.erase(classId) > 0) ? 0 : 22;
}

NyGzClassFactory* NyGzService::factory(const wchar_t* classId) const {
  if (classId == nullptr) {
    return nullptr;
  }
  auto it = factories_.find(classId);
  return it != factories_.end() ? it->second : nullptr;
}
