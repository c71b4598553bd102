#include "lighting/background/sky_bg_preview_srv.h"

NySkyBgPreviewSrv* skyBgPreviewService = nullptr;

void deleteSkyBgPreviewService() {
  delete skyBgPreviewService;
  skyBgPreviewService = nullptr;
}
