#pragma once
// The middle layer of the application object: its command group and the one module it needs loaded.
#include <string>

#include "core/oxm_module_loader.h"
#include "core/rx_base_application.h"

class RxKorbApplication : public RxBaseApplication {
 public:
  RxKorbApplication() = default;
  ~RxKorbApplication() override;
  void unregisterApp() override;
  virtual int initApp(void* appPackage, bool linkerRequest, const wchar_t* resourceLibraryName,
                      const wchar_t* serviceName, const wchar_t* commandGroup, const wchar_t* moduleName);

  const std::wstring& commandGroup() const { return commandGroup_; }
  OxmModuleLoader& objectEnablerLoader() { return objectEnablerLoader_; }

 private:
  OxmModuleLoader objectEnablerLoader_;
  std::wstring commandGroup_;
};
