#pragma once
// The host's dynamic linker: loads and unloads the host's own modules by file name from the host's
// module folder, sends them the entry-point messages and finds their exported functions.
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

namespace NyRx {
// Messages of a module's entry point `nyrxEntryPoint`.
enum AppMsgCode : int { kNullMsg = 0, kInitAppMsg = 1, kUnloadAppMsg = 2, kLoadDwgMsg = 3 };
enum AppRetCode : int { kRetOK = 0, kRetError = 3 };
}  // namespace NyRx

// What the host hands to a module's entry point: the loaded module itself.
struct NyRxAppPackage;

using NyRxEntryPointFunction = int (*)(int message, void* appPackage);

class KORB_API NyRxDynamicLinker : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyRxDynamicLinker);

  // Loads a module by bare file name from the module folder (found without regard to case). An
  // already loaded module answers true at once. A module whose entry point answers failure to the
  // load message is sent the unload message and unloaded again; the answer is then false.
  virtual bool loadModule(const wchar_t* fileName, bool printIt, bool asCmd = false) = 0;
  virtual bool unloadModule(const wchar_t* fileName, bool printIt, bool forceIt = false) = 0;
  virtual bool isModuleLoaded(const wchar_t* fileName) const = 0;
  // The loaded modules' file names in the order they were loaded.
  virtual std::vector<std::wstring> loadedModules() const = 0;
  // An exported function of the module that registered the service.
  virtual void* getSymbolAddress(const wchar_t* serviceName, const wchar_t* symbol) const = 0;
  // An exported function of a loaded module, found by the module's file name.
  virtual void* getModuleSymbol(const wchar_t* fileName, const wchar_t* symbol) const = 0;
  // The file name of a loaded module's package.
  virtual std::wstring moduleFileName(const void* appPackage) const = 0;
  // Lets the module be unloaded (the module asks this with its package at registration).
  virtual bool unlockApplication(void* appPackage) = 0;
  virtual bool isApplicationLocked(const wchar_t* fileName) const = 0;
  virtual bool registerAppMDIAware(void* appPackage) = 0;
  // Sends the drawing-loaded message to every loaded module.
  virtual void sendDrawingLoaded() = 0;
};

KORB_API NyRxDynamicLinker* nyrxDynamicLinker();
KORB_API bool nyrxRegisterAppMDIAware(void* appPackage);
