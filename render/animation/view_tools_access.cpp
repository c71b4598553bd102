/*
 * Checks for the view tools service, loads its module when it is missing, and looks up functions
 * in it.
 */
#include "render/animation/view_tools_access.h"

#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_dictionary.h"

namespace {

bool serviceRegistered() {
  NyRxDictionary* services = nyrxServiceDictionary();
  return services != nullptr && services->has(kViewToolsServiceName);
}

}  // namespace

bool ensureViewTools() {
  if (serviceRegistered()) {
    return true;
  }
  NyRxDynamicLinker* linker = nyrxDynamicLinker();
  // A loaded module is not enough: the dictionary is asked again whether the service is now
  // registered.
  return linker != nullptr && linker->loadModule(kViewToolsModuleName, false) && serviceRegistered();
}

void* viewToolsSymbol(const wchar_t* name) {
  NyRxDynamicLinker* linker = nyrxDynamicLinker();
  return linker != nullptr ? linker->getSymbolAddress(kViewToolsServiceName, name) : nullptr;
}
