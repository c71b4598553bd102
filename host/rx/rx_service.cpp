/*
 * Registers a named service once and ties it to the module whose entry point is running, which
 * later lets the dynamic linker find that module's symbols by service name.
 */
#include "hostapi/rx/rx_service.h"

#include "host/testkit/event_log.h"

#include "host/rx/module_registry.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/rx/rx_dictionary.h"

NYRX_DEFINE_MEMBERS(NyRxService, NyRxObject)

NyRxObject* nyrxRegisterService(const wchar_t* serviceName) {
  NyRxDictionary* services = nyrxServiceDictionary();
  if (serviceName == nullptr || *serviceName == 0 || services == nullptr) {
    return nullptr;
  }
  // A second registration gives the first service, still tied to its first module.
  if (NyRxObject* existing = services->at(serviceName)) {
    return existing;
  }
  Korb::Testkit::recordEvent(std::wstring(L"registerService:") + serviceName);
  auto* service = new NyRxService();
  service->setModuleName(Korb::ModuleRegistry::instance().moduleBeingCalled());
  services->atPut(serviceName, service);
  return service;
}
