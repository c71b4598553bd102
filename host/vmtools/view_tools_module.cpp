// The host's view tools module "NyVMTools.oxm": it offers its functions under the service
// "KorbVmTools" while it is loaded.
#include "host/rx/own_service.h"
#include "host/vmtools/view_tools_state.h"
#include "hostapi/korb_api.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_dictionary.h"
#include "hostapi/rx/rx_service.h"

KORB_EXPORT int nyrxEntryPoint(int message, void* appPackage) {
  switch (message) {
    case NyRx::kInitAppMsg:
      nyrxDynamicLinker()->unlockApplication(appPackage);
      nyrxDynamicLinker()->registerAppMDIAware(appPackage);
      // The state is made before the service is registered, so a client that finds the service
      // finds the state ready.
      Korb::ViewTools::startViewToolsState();
      return nyrxRegisterService(kViewToolsServiceName) != nullptr ? NyRx::kRetOK : NyRx::kRetError;
    case NyRx::kUnloadAppMsg:
      // The service goes first and the state second; a call arriving after the state is dropped
      // would make a new one through viewToolsState().
      Korb::removeOwnService(kViewToolsServiceName, appPackage);
      Korb::ViewTools::stopViewToolsState();
      return NyRx::kRetOK;
    default:
      return NyRx::kRetOK;
  }
}

// The pointer leads into the current state, so another load message or the unload message makes it
// stale.
KORB_EXPORT Korb::Testkit::ViewToolsRecord* nyvmViewToolsRecord() {
  return &Korb::ViewTools::viewToolsState().record();
}
