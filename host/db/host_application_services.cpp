#include "hostapi/db/host_application_services.h"

#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS(NyDbHostApplicationServices, NyRxObject)

NyDbHostApplicationServices* nydbHostApplicationServices() {
  static NyDbHostApplicationServices services;
  return &services;
}
