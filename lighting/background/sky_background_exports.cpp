// The sky preview for the host's other modules: a preview of the preview service's sky shown over
// a window of theirs.
#include <memory>

#include "hostapi/korb_api.h"
#include "hostapi/mfc/window_api.h"
#include "lighting/background/background_preview_by_gs.h"
#include "lighting/background/sun_sky_preview_setting_helper.h"

namespace {

// Shows the preview in the client area the host window covers.
bool showPreviewOver(CWnd* host, NyBackgroundPreviewBaseStatic* preview) {
  CRect area;
  host->GetWindowRect(&area);
  host->ScreenToClient(&area);
  if (!preview->Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, area, host, kPreviewControlId)) return false;
  preview->ShowWindow(SW_SHOW);
  return true;
}

}  // namespace

KORB_EXPORT bool showSkyBackground(CWnd* host, NyBackgroundPreviewBaseStatic** preview) {
  if (host == nullptr || preview == nullptr) return false;
  delete *preview;
  *preview = nullptr;
  CRect area;
  host->GetWindowRect(&area);
  auto made = std::make_unique<NyBackgroundPreviewByGs>(unsigned(area.Width()), unsigned(area.Height()));
  if (!showPreviewOver(host, made.get())) return false;
  made->setBackgroundId(previewServiceSky());
  made->rebuildPreview();
  *preview = made.release();
  return true;
}
