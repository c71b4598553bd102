/*
 * Holds at most one host module at a time, with its name and load status kept together so that
 * unload can tell whether there is something to hand back.
 */
#include "core/oxm_module_loader.h"

#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/status.h"
#include "hostapi/win/text.h"

OxmModuleLoader::~OxmModuleLoader() { OxmModuleLoader::unload(); }

int OxmModuleLoader::load(const std::wstring& moduleName) {
  // A failed load is remembered too: the same name is tried again only after unload() or after a
  // different name.
  if (!name_.empty() && Korb::equalsNoCase(name_, moduleName)) {
    return status_;
  }
  // Must precede the new name, because unload uses name_ to release the previous module.
  unload();
  name_ = moduleName;
  if (name_.empty()) {
    status_ = Korb::eNotApplicable;
    return status_;
  }
  NyRxDynamicLinker* linker = nyrxDynamicLinker();
  status_ = (linker != nullptr && linker->loadModule(name_.c_str(), false, false)) ? Korb::eOk : Korb::eLoadFailed;
  return status_;
}

void OxmModuleLoader::unload() {
  // Only a module this loader loaded is handed back; a failed load holds nothing.
  if (!name_.empty() && status_ == Korb::eOk) {
    if (NyRxDynamicLinker* linker = nyrxDynamicLinker()) {
      linker->unloadModule(name_.c_str(), false, false);
    }
  }
  name_.clear();
  status_ = Korb::eNotApplicable;
}
