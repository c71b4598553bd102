// The host's tool palette module "NyTp.oxm": it offers the tool palette window's functions under the
// service "KorbToolPalette" while it is loaded.
#include "host/rx/own_service.h"
#include "hostapi/korb_api.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_dictionary.h"
#include "hostapi/rx/rx_service.h"
#include "hostapi/tc/tool_catalog.h"

KORB_EXPORT int nyrxEntryPoint(int message, void* appPackage) {
  switch (message) {
    case NyRx::kInitAppMsg:
      nyrxDynamicLinker()->unlockApplication(appPackage);
      nyrxDynamicLinker()->registerAppMDIAware(appPackage);
      return nyrxRegisterService(kNyToolPaletteServiceName) != nullptr ? NyRx::kRetOK : NyRx::kRetError;
    case NyRx::kUnloadAppMsg:
      Korb::removeOwnService(kNyToolPaletteServiceName, appPackage);
      return NyRx::kRetOK;
    default:
      return NyRx::kRetOK;
  }
}

// Shows or hides the tool palette window with the scheme's palettes: 1 done, 0 for a scheme the
// host does not know or without tool palettes.
KORB_EXPORT int NyTpShowScheme(const wchar_t* scheme, int show) {
  NyTcUiManager* manager = NyTcUiGetManager();
  return manager != nullptr && manager->ShowScheme(scheme, show != 0) ? 1 : 0;
}
