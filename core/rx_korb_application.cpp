/*
 * Adds a command group and one loaded module to the base registration. initApp stops at the first
 * failing status, so the group is recorded and the module loaded only after the base has
 * registered. unregisterApp goes the other way: module, commands, then base.
 */
#include "core/rx_korb_application.h"

#include "hostapi/ed/command_stack.h"
#include "hostapi/status.h"

RxKorbApplication::~RxKorbApplication() { RxKorbApplication::unregisterApp(); }

int RxKorbApplication::initApp(void* appPackage, bool linkerRequest, const wchar_t* resourceLibraryName,
                               const wchar_t* serviceName, const wchar_t* commandGroup, const wchar_t* moduleName) {
  const int status = registerApp(appPackage, linkerRequest, resourceLibraryName, serviceName);
  if (status != Korb::eOk) {
    return status;
  }
  commandGroup_ = commandGroup != nullptr ? commandGroup : L"";
  if (moduleName != nullptr && *moduleName != 0) {
    return objectEnablerLoader_.load(moduleName);
  }
  return Korb::eOk;
}

void RxKorbApplication::unregisterApp() {
  // Runs again from the destructor after an explicit call, so each step has to bear repetition.
  objectEnablerLoader_.unload();
  if (!commandGroup_.empty()) {
    if (NyEdCommandStack* commands = nyedRegCmds()) {
      commands->removeGroup(commandGroup_.c_str());
    }
  }
  RxBaseApplication::unregisterApp();
}
