#pragma once
// The service a host module registered, taken out when the module unloads.
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_dictionary.h"
#include "hostapi/rx/rx_service.h"

namespace Korb {

// Only when the service of that name is the one this module registered: another module's stays.
inline void removeOwnService(const wchar_t* name, void* appPackage) {
  NyRxDictionary* services = nyrxServiceDictionary();
  auto* service = services != nullptr ? NyRxService::cast(services->at(name)) : nullptr;
  if (service == nullptr || service->moduleName() != nyrxDynamicLinker()->moduleFileName(appPackage)) return;
  delete services->remove(name);
}

}  // namespace Korb
