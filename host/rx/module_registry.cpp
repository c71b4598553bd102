/*
 * Loads modules from the host's module folder, talks to them through their entry point and unloads
 * them again. A load goes from name check to file search, mapping, listing and the init message,
 * and each failure undoes the steps before it. An unload runs the other way: the module hears of
 * it while its code is still mapped, then the library is closed and the package destroyed. The
 * stack of names in calling_ tells other code, such as service registration, which module is
 * running.
 */
#include "host/rx/module_registry.h"

#include <dlfcn.h>

#include <algorithm>

#include "host/testkit/event_log.h"
#include "host/testkit/failures.h"
#include "host/ui/palette_framework.h"
#include "host/win/host_folders.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/print.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

// Separators and the drive colon are refused, so "sub/a.dll" or "c:a.dll" cannot lead the search
// out of the module folder.
bool isBareFileName(const std::wstring& name) {
  return !name.empty() && name.find_first_of(L"/\\:") == std::wstring::npos && name != L"." && name != L"..";
}

size_t openDrawingCount() {
  return static_cast<size_t>(nyDocManagerPtr()->documentCount());
}

}  // namespace

ModuleRegistry& ModuleRegistry::instance() {
  static ModuleRegistry registry;
  return registry;
}

NyRxAppPackage* ModuleRegistry::find(const std::wstring& fileName) const {
  for (const auto& module : modules_) {
    // Names match without regard to case, so one file asked for in two spellings is still one
    // module.
    if (equalsNoCase(module->fileName, fileName)) {
      return module.get();
    }
  }
  return nullptr;
}

NyRxAppPackage* ModuleRegistry::findByPackage(const void* appPackage) const {
  for (const auto& module : modules_) {
    // Only addresses are compared. The pointer is never read through, so a stale or foreign one
    // simply gives null.
    if (module.get() == appPackage) {
      return module.get();
    }
  }
  return nullptr;
}

std::vector<std::wstring> ModuleRegistry::loadedNames() const {
  std::vector<std::wstring> names;
  for (const auto& module : modules_) {
    names.push_back(module->fileName);
  }
  return names;
}

std::wstring ModuleRegistry::moduleBeingCalled() const {
  return calling_.empty() ? L"" : calling_.back();
}

int ModuleRegistry::sendMessage(NyRxAppPackage& module, int message) {
  Testkit::recordEvent(L"message" + std::to_wstring(message) + L":" + module.fileName);
  // A stack is needed because a module may load another from its own entry point: while A loads B
  // it holds A, B, and after B answers A is the caller again.
  calling_.push_back(module.fileName);
  const int answer = module.entryPoint(message, &module);
  calling_.pop_back();
  return answer;
}

bool ModuleRegistry::map(NyRxAppPackage& module, bool printIt) {
  // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a later call.
  // RTLD_LOCAL keeps the equally named exports of different modules apart.
  module.library = ::dlopen(module.path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module.library == nullptr) {
    if (printIt) {
      nyutPrintf(L"\nUnable to load %s: %s\n", module.fileName.c_str(), fromUtf8(::dlerror()).c_str());
    }
    return false;
  }
  module.dllMain = reinterpret_cast<DllMainFunction>(::dlsym(module.library, "DllMain"));
  module.entryPoint = reinterpret_cast<NyRxEntryPointFunction>(::dlsym(module.library, "nyrxEntryPoint"));
  if (module.dllMain != nullptr) {
    // The package's address serves as the instance handle, the same pointer the entry point
    // receives, so a module can pass either back to findByPackage.
    module.dllMain(reinterpret_cast<HINSTANCE>(&module), DLL_PROCESS_ATTACH, nullptr);
  }
  if (module.entryPoint == nullptr) {
    if (printIt) {
      nyutPrintf(L"\n%s is not a module of this host (no entry point).\n", module.fileName.c_str());
    }
    // DllMain has already seen the attach, so the library goes through unmap, which sends the
    // matching detach, and not straight to dlclose.
    unmap(module);
    return false;
  }
  return true;
}

void ModuleRegistry::unmap(NyRxAppPackage& module) {
  // The detach must come before dlclose, since the function lives in the library. The pointers are
  // cleared afterwards because they would lead into unmapped code.
  if (module.dllMain != nullptr) {
    module.dllMain(reinterpret_cast<HINSTANCE>(&module), DLL_PROCESS_DETACH, nullptr);
  }
  if (module.library != nullptr) {
    ::dlclose(module.library);
  }
  module.library = nullptr;
  module.dllMain = nullptr;
  module.entryPoint = nullptr;
}

bool ModuleRegistry::load(const std::wstring& fileName, bool printIt, bool /*asCmd*/) {
  // Loading a loaded module succeeds without a second init message.
  if (find(fileName) != nullptr) {
    return true;
  }
  if (!isBareFileName(fileName)) {
    if (printIt) {
      nyutPrintf(L"\nModules load only by file name from the host's module folder: %s\n", fileName.c_str());
    }
    return false;
  }
  std::filesystem::path path;
  if (Testkit::shouldFail(L"loadModule:" + fileName) || !findFileNoCase(moduleFolder(), fileName, path)) {
    if (printIt) {
      nyutPrintf(L"\nUnable to load %s: no such module.\n", fileName.c_str());
    }
    return false;
  }
  Testkit::recordEvent(L"loadModule:" + fileName);
  auto module = std::make_unique<NyRxAppPackage>();
  // The name is taken from the disk, not from the request: asking for "TOOLS.DLL" when the folder
  // holds "Tools.dll" lists the module as "Tools.dll".
  module->fileName = fromUtf8(path.filename().string());
  module->path = path;
  if (!map(*module, printIt)) {
    return false;
  }
  NyRxAppPackage& loaded = *module;
  // The module is listed before its init message so that it can be found by name or package while
  // it initialises. Moving the unique_ptr leaves the package where it is, so the reference stays
  // good.
  modules_.push_back(std::move(module));
  if (sendMessage(loaded, NyRx::kInitAppMsg) != NyRx::kRetOK) {
    // A module that refused to start still gets the unload message, so it can take back what it
    // had registered by then.
    sendMessage(loaded, NyRx::kUnloadAppMsg);
    unmap(loaded);
    // The search goes by address because initialising may have loaded further modules behind this
    // one; it need not be the last.
    modules_.erase(
        std::find_if(modules_.begin(), modules_.end(), [&](const auto& m) { return m.get() == &loaded; }));
    if (printIt) {
      nyutPrintf(L"\n%s failed to initialise.\n", fileName.c_str());
    }
    return false;
  }
  // A module loaded into open drawings hears of each of them, as if it had been there when they opened.
  for (size_t i = 0; i < openDrawingCount(); ++i) {
    sendMessage(loaded, NyRx::kLoadDwgMsg);
  }
  return true;
}

bool ModuleRegistry::unload(const std::wstring& fileName, bool printIt, bool force) {
  NyRxAppPackage* module = find(fileName);
  if (module == nullptr) {
    return false;
  }
  if (module->hostModule && !force) {
    if (printIt) {
      nyutPrintf(L"\n%s is part of the host and cannot be unloaded.\n", module->fileName.c_str());
    }
    return false;
  }
  if (module->locked && !force) {
    if (printIt) {
      nyutPrintf(L"\n%s is locked and cannot be unloaded.\n", module->fileName.c_str());
    }
    return false;
  }
  // The module's palette sets go with it: the framework keeps their state first.
  savePaletteSetStates();
  sendMessage(*module, NyRx::kUnloadAppMsg);
  unmap(*module);
  Testkit::recordEvent(L"unloadModule:" + module->fileName);
  // The package dies here, so the message, the unmapping and the event that reads its name all
  // come earlier.
  modules_.erase(
      std::find_if(modules_.begin(), modules_.end(), [&](const auto& m) { return m.get() == module; }));
  return true;
}

void ModuleRegistry::keepAsHostModule(const std::wstring& fileName) {
  if (NyRxAppPackage* module = find(fileName)) {
    module->hostModule = true;
  }
}

void ModuleRegistry::unloadAll() {
  while (!modules_.empty()) {
    // The name is copied because unload takes it by reference and destroys the package that holds
    // the original. Force is given so that locked and host modules go too.
    const std::wstring name = modules_.back()->fileName;
    unload(name, false, true);
  }
}

}  // namespace Korb
