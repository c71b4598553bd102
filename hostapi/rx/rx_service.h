#pragma once
// Named services: a module registers a service object under a name in the service dictionary so that
// others find it, and the host's dynamic linker knows which module it belongs to.
#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

class KORB_API NyRxService : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyRxService);
  NyRxService() = default;
  // The file name of the module that registered the service (empty when the host made it).
  const std::wstring& moduleName() const { return moduleName_; }
  void setModuleName(std::wstring name) { moduleName_ = std::move(name); }

 private:
  std::wstring moduleName_;
};

// Makes a service object under the name, owned by the module whose entry point is running; answers
// the object already there when the name is taken.
KORB_API NyRxObject* nyrxRegisterService(const wchar_t* serviceName);
