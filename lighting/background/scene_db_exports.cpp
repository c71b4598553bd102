// The scene database services for the host's other modules, under plain names. An object that
// could not be added stays the caller's.
#include "hostapi/db/database.h"
#include "hostapi/korb_api.h"
#include "hostapi/scene/background.h"
#include "hostapi/scene/sun.h"
#include "hostapi/status.h"
#include "lighting/background/scene_db_functions.h"
#include "lighting/background/sky_bg_preview_srv.h"
#include "lighting/viewport_monitor.h"

KORB_EXPORT bool AppendSunToDatabase(NyDbSun* sun, NyDbDatabase* database, NyDbObjectId& id) {
  return AppendToNamedDictionary(sun, kSunDictionary, database, id) == Korb::eOk;
}

KORB_EXPORT bool AppendBackgroundToDatabase(NyDbBackground* background, NyDbDatabase* database,
                                            NyDbObjectId& id) {
  return AppendToNamedDictionary(background, kBackgroundDictionary, database, id) == Korb::eOk;
}

KORB_EXPORT bool CopyNyDbSun(const NyDbObjectId& sourceId, const NyDbObjectId& targetId) {
  return nyedCopyNyDbSun(sourceId, targetId) == Korb::eOk;
}

KORB_EXPORT bool GetCurrentSun(const NyDbObjectId& targetSunId) {
  return CopyCurrentViewportSun(targetSunId) == Korb::eOk;
}

KORB_EXPORT void restoreBackground(unsigned int drawableType) {
  SetViewportBackgroundType(drawableType);
}

// Without a service (its private database could not be filled) the drawing's sun is the answer.
KORB_EXPORT void ActiveSunId(NyDbObjectId& sunId, bool create) {
  sunId = NyDbObjectId::kNull;
  NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::instance();
  const unsigned int mode = service != nullptr ? service->mode() : NyDovraneDbService::kDocumentMode;
  if (mode == NyDovraneDbService::kDocumentMode) {
    NyViewportMonitor::getActiveSun(sunId, create);
  } else if (mode == NyDovraneDbService::kPreviewMode) {
    service->previewSunId(sunId);
  }
}
