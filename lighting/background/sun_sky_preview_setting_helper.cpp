/*
 * Gives a sky preview the background id held by the preview service; when no sky can be made, the
 * preview receives a null id.
 */
#include "lighting/background/sun_sky_preview_setting_helper.h"

#include "hostapi/status.h"
#include "lighting/background/sky_bg_preview_srv.h"

namespace {
constexpr int kNoPreview = 15;
}

NyDbObjectId previewServiceSky() {
  NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::instance();
  if (service == nullptr) return {};
  // A sky is made only while the id is null; later calls reuse it.
  if (service->previewSkyBackgroundId().isNull() && service->ensureSkyBackground() != Korb::eOk) return {};
  return service->previewSkyBackgroundId();
}

int CSunSkyPreviewSettingHelper::apply() {
  if (preview_ == nullptr) return kNoPreview;
  return preview_->setBackgroundId(previewServiceSky());
}
