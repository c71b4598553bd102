/*
 * Puts the public dynamic linker interface in front of the module registry, which holds all the
 * module state; the linker itself keeps none. Calls name a module either by file name or by its
 * package pointer, and each one is turned into a registry lookup before anything is read or
 * changed. The linker is made on first use and entered in the system registry at that moment.
 */
#include "hostapi/rx/dynamic_linker.h"

#include <dlfcn.h>

#include "host/rx/module_registry.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/rx/rx_dictionary.h"
#include "hostapi/rx/rx_service.h"
#include "hostapi/win/text.h"

NYRX_DEFINE_MEMBERS(NyRxDynamicLinker, NyRxObject)

namespace {

class HostDynamicLinker final : public NyRxDynamicLinker {
 public:
  bool loadModule(const wchar_t* fileName, bool printIt, bool asCmd) override {
    // The null check must come first, because the registry takes a std::wstring and building one
    // from a null pointer is undefined.
    return fileName != nullptr && registry().load(fileName, printIt, asCmd);
  }
  bool unloadModule(const wchar_t* fileName, bool printIt, bool forceIt) override {
    return fileName != nullptr && registry().unload(fileName, printIt, forceIt);
  }
  bool isModuleLoaded(const wchar_t* fileName) const override {
    return fileName != nullptr && registry().find(fileName) != nullptr;
  }
  std::vector<std::wstring> loadedModules() const override { return registry().loadedNames(); }

  void* getSymbolAddress(const wchar_t* serviceName, const wchar_t* symbol) const override {
    auto* service = NyRxService::cast(nyrxServiceDictionary()->at(serviceName));
    // A service registered while no module was being called has an empty module name, so there is
    // no library to search for the symbol.
    if (service == nullptr || service->moduleName().empty()) {
      return nullptr;
    }
    return getModuleSymbol(service->moduleName().c_str(), symbol);
  }

  void* getModuleSymbol(const wchar_t* fileName, const wchar_t* symbol) const override {
    NyRxAppPackage* module = fileName != nullptr ? registry().find(fileName) : nullptr;
    // A module can be in the registry with no mapped library; passing a null handle on to dlsym
    // would not search that module.
    if (module == nullptr || module->library == nullptr || symbol == nullptr) {
      return nullptr;
    }
    // dlsym wants a narrow name, hence the conversion. With a library's handle it also looks
    // through the libraries that one depends on.
    return ::dlsym(module->library, Korb::toUtf8(symbol).c_str());
  }

  std::wstring moduleFileName(const void* appPackage) const override {
    NyRxAppPackage* module = registry().findByPackage(appPackage);
    return module != nullptr ? module->fileName : L"";
  }

  bool unlockApplication(void* appPackage) override {
    NyRxAppPackage* module = registry().findByPackage(appPackage);
    if (module == nullptr) {
      return false;
    }
    // Packages start locked. Clearing the flag lets an unforced unload through, except for a host
    // module, which the registry still refuses.
    module->locked = false;
    return true;
  }

  bool isApplicationLocked(const wchar_t* fileName) const override {
    NyRxAppPackage* module = fileName != nullptr ? registry().find(fileName) : nullptr;
    return module != nullptr && module->locked;
  }

  bool registerAppMDIAware(void* appPackage) override {
    NyRxAppPackage* module = registry().findByPackage(appPackage);
    if (module == nullptr) {
      return false;
    }
    module->mdiAware = true;
    return true;
  }

  void sendDrawingLoaded() override {
    // The names are a copy, and each is looked up again before its message. A module may therefore
    // load or unload others while it answers: one that has gone is skipped, one that has just come
    // is not visited.
    for (const auto& name : registry().loadedNames()) {
      if (NyRxAppPackage* module = registry().find(name)) {
        registry().sendMessage(*module, NyRx::kLoadDwgMsg);
      }
    }
  }

 private:
  static Korb::ModuleRegistry& registry() { return Korb::ModuleRegistry::instance(); }
};

}  // namespace

NyRxDynamicLinker* nyrxDynamicLinker() {
  static NyRxDynamicLinker* const linker = [] {
    // The lambda runs once, under the static's initialisation, so the registry entry and the
    // returned pointer are the same object.
    auto* made = new HostDynamicLinker();
    nyrxSysRegistry()->atPut(NYRX_DYNAMIC_LINKER, made);
    return made;
  }();
  return linker;
}

bool nyrxRegisterAppMDIAware(void* appPackage) { return nyrxDynamicLinker()->registerAppMDIAware(appPackage); }
