// The loader's notification when the module is mapped and unmapped.
#include "core/module_instance.h"
#include "core/module_lifecycle.h"
#include "hostapi/korb_api.h"
#include "hostapi/win/process.h"

KORB_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    setModuleInstance(instance);
    createApplication();
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}
