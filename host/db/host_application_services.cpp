#include "hostapi/db/host_application_services.h"

#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS(NyDbHostApplicationServices, NyRxObject)

const wchar_t* NyDbHostApplicationServices::product() const {
  return L"KORB";
}

NyDbHostApplicationServices* nydbHostApplicationServices() {
  static NyDbHostApplicationServices services;
  return &services;
}

NyDbGlobals& nydbDefaultGlobals() {
  static NyDbGlobals globals;
  return globals;
}

NyDbGlobals& nydbGlobals() {
  NyDbHostApplicationServices* services = nydbHostApplicationServices();
  return services != nullptr ? services->databaseGlobals() : nydbDefaultGlobals();
}

NyDbMapperFrameProvider::~NyDbMapperFrameProvider() = default;
