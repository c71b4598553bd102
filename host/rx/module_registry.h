#pragma once
// The host's loaded modules: mapped libraries with their entry points, in load order.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/win/process.h"

struct NyRxAppPackage {
  std::wstring fileName;  // as found in the module folder
  std::filesystem::path path;
  void* library = nullptr;
  DllMainFunction dllMain = nullptr;
  NyRxEntryPointFunction entryPoint = nullptr;
  bool locked = true;
  bool mdiAware = false;
  bool hostModule = false;  // one of the host's own libraries: it goes only when the host stops
};

namespace Korb {

class KORB_API ModuleRegistry {
 public:
  static ModuleRegistry& instance();

  bool load(const std::wstring& fileName, bool printIt, bool asCmd);
  bool unload(const std::wstring& fileName, bool printIt, bool force);
  NyRxAppPackage* find(const std::wstring& fileName) const;
  NyRxAppPackage* findByPackage(const void* appPackage) const;
  std::vector<std::wstring> loadedNames() const;
  // The module whose entry point the host is calling now (empty when none).
  std::wstring moduleBeingCalled() const;
  int sendMessage(NyRxAppPackage& module, int message);
  // The loaded module stays until the host stops: an unload that is not forced is refused.
  void keepAsHostModule(const std::wstring& fileName);
  // Unloads every module, last loaded first.
  void unloadAll();

 private:
  bool map(NyRxAppPackage& module, bool printIt);
  void unmap(NyRxAppPackage& module);

  std::vector<std::unique_ptr<NyRxAppPackage>> modules_;
  std::vector<std::wstring> calling_;
};

}  // namespace Korb
