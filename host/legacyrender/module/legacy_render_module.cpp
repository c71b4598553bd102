// The host's legacy render module "nyRender.oxm": it offers the legacy renderer's lights under the
// service "RENDER_SERVICES" while it is loaded, kept in the working drawing.
#include <type_traits>

#include "host/legacyrender/module/legacy_light_requests.h"
#include "host/rx/own_service.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/korb_api.h"
#include "hostapi/legacyrender/legacy_render_services.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_dictionary.h"
#include "hostapi/rx/rx_service.h"

KORB_EXPORT int nyrxEntryPoint(int message, void* appPackage) {
  switch (message) {
    case NyRx::kInitAppMsg:
      // Left locked: callers keep its entry point for as long as they run.
      nyrxDynamicLinker()->registerAppMDIAware(appPackage);
      return nyrxRegisterService(kLegacyRenderServiceName) != nullptr ? NyRx::kRetOK : NyRx::kRetError;
    case NyRx::kUnloadAppMsg:
      Korb::removeOwnService(kLegacyRenderServiceName, appPackage);
      return NyRx::kRetOK;
    default:
      return NyRx::kRetOK;
  }
}

KORB_EXPORT int qeApiEntryPoint(int code, const resbuf* request, resbuf** reply) {
  if (reply != nullptr) *reply = nullptr;
  NyDbHostApplicationServices* services = nydbHostApplicationServices();
  NyDbDatabase* database = services != nullptr ? services->workingDatabase() : nullptr;
  if (code == LegacyRender::kBeginSeries) return database != nullptr ? 0 : LegacyRender::kNoDrawing;
  if (code != LegacyRender::kRequest) return LegacyRender::kUnreadableRequest;
  if (database == nullptr) return LegacyRender::kNoDrawing;
  return Korb::LegacyRender::answerRequest(*database, request, reply);
}

static_assert(std::is_same_v<decltype(&qeApiEntryPoint), LegacyRenderEntryPoint>);
