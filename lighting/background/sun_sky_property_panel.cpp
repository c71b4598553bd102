#include "lighting/background/sun_sky_property_panel.h"

#include "lighting/background/background_preview_by_gs.h"
#include "lighting/background/sky_bg_preview_srv.h"

NyDbObjectId NySunSkyPropertyPanel::sunId() const {
  NyDbObjectId id;
  if (NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::instance(); service != nullptr)
    service->previewSunId(id);
  return id;
}

void NySunSkyPropertyPanel::propertiesChanged() {
  if (CWnd* parent = GetParent(); parent != nullptr) {
    if (CWnd* apply = parent->GetDlgItem(5); apply != nullptr) apply->EnableWindow(TRUE);
  }
  if (preview_ != nullptr) preview_->rebuildPreview();
}

void NySunSkyPropertyPanel::refreshInspector() {}
