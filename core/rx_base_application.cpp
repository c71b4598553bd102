/*
 * Registers the application object with the host and undoes that again. registerApp unlocks the
 * package, names the resource library and offers the service; unregisterApp deletes the classes
 * and takes the service back. The two meet in serviceName_, which is filled only after a
 * successful service registration and so tells the teardown whether there is anything to remove.
 */
#include "core/rx_base_application.h"

#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/rx/rx_dictionary.h"
#include "hostapi/rx/rx_service.h"
#include "hostapi/status.h"

int RxBaseApplication::setResourceLibrary(const std::wstring& fileName) {
  resourceLibrary_.setResourceLibraryName(fileName);
  if (fileName.empty()) {
    return Korb::eOk;
  }
  return resourceLibrary_.getResourceLibrary() != nullptr ? Korb::eOk : Korb::eLoadFailed;
}

int RxBaseApplication::registerApp(void* appPackage, bool linkerRequest, const wchar_t* resourceLibraryName,
                                   const wchar_t* serviceName) {
  if (initialized_) {
    return Korb::eAppAlreadyRegistered;
  }
  // Set before the steps that can fail, so a second call answers eAppAlreadyRegistered even after
  // a failed first one.
  initialized_ = true;
  NyRxDynamicLinker* linker = NyRxDynamicLinker::cast(nyrxSysRegistry()->at(NYRX_DYNAMIC_LINKER));
  if (linkerRequest && linker != nullptr) {
    linker->unlockApplication(appPackage);
  }
  nyrxRegisterAppMDIAware(appPackage);
  if (resourceLibraryName != nullptr) {
    resourceLibrary_.setResourceLibraryName(resourceLibraryName);
    if (*resourceLibraryName != 0 && resourceLibrary_.getResourceLibrary() == nullptr) {
      return Korb::eLoadFailed;
    }
  }
  if (serviceName != nullptr && *serviceName != 0) {
    NyRxDictionary* services = NyRxDictionary::cast(nyrxSysRegistry()->at(NYRX_SERVICE_DICTIONARY));
    if (services != nullptr) {
      // A taken name returns before serviceName_ is set, so unregisterApp will not touch the other
      // owner's entry.
      if (services->at(serviceName) != nullptr) {
        return Korb::eDuplicateKey;
      }
      nyrxRegisterService(serviceName);
      serviceName_ = serviceName;
    }
  }
  return Korb::eOk;
}

// The qualified call names this level's version: the derived part is already destroyed here.
RxBaseApplication::~RxBaseApplication() { RxBaseApplication::unregisterApp(); }

void RxBaseApplication::unregisterApp() {
  deleteClasses();
  if (serviceName_.empty()) {
    return;
  }
  NyRxDictionary* services = NyRxDictionary::cast(nyrxSysRegistry()->at(NYRX_SERVICE_DICTIONARY));
  if (services == nullptr) {
    return;
  }
  // The name is kept, so a second call finds nothing of ours to remove.
  NyRxObject* removed = services->remove(serviceName_.c_str());
  if (removed != nullptr && removed->isKindOf(NyRxService::desc())) {
    delete removed;
  } else if (removed != nullptr) {
    services->atPut(serviceName_.c_str(), removed);  // not ours: leave it as it was
  }
}

void RxBaseApplication::deleteClasses() {
  while (!classList_.empty()) {
    // Entries point at the holders' own class pointers, which lets the loop null them after
    // deletion.
    NyRxClass** entry = classList_.back();
    classList_.pop_back();
    if (entry != nullptr && *entry != nullptr) {
      deleteNyRxClass(*entry);
      *entry = nullptr;
    }
  }
}
