#pragma once
// Binds a sky preview to the preview service's sky background.
#include "lighting/background/background_preview_base_static.h"

class CSunSkyPreviewSettingHelper : public NyBgPreviewSettingHelper {
 public:
  explicit CSunSkyPreviewSettingHelper(NyBackgroundPreviewBaseStatic* preview) : preview_(preview) {}
  // 15 without a preview; else the preview's answer to the service's sky (made when missing).
  int apply() override;

 private:
  NyBackgroundPreviewBaseStatic* preview_;
};

// The preview service's sky background, made when the service has none; null when that fails.
NyDbObjectId previewServiceSky();
