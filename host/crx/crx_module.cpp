// The companion module "nydovrane.crx": reserved names, the temporary database, the sun warning
// dialog and the migration flags.
#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/korb_api.h"
#include "hostapi/rx/dynamic_linker.h"

KORB_EXPORT int nyrxEntryPoint(int message, void* appPackage) {
  if (message == NyRx::kInitAppMsg) {
    nyrxDynamicLinker()->unlockApplication(appPackage);
    nyrxDynamicLinker()->registerAppMDIAware(appPackage);
  } else if (message == NyRx::kUnloadAppMsg) {
    // Its objects belong to the host's classes: they go while the host is still whole.
    DovraneCRX::destroyTempDb();
  }
  return NyRx::kRetOK;
}
