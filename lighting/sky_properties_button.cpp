#include "lighting/sky_properties_button.h"

#include "core/resource_handle_switch.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/ed/ax_doc_lock.h"
#include "hostapi/scene/background.h"
#include "lighting/background/background_dlg.h"
#include "lighting/background/scene_db_functions.h"
#include "lighting/background/sky_bg_preview_srv.h"
#include "lighting/lighting_resources.h"
#include "lighting/viewport_monitor.h"

namespace {

// What the confirmed page gives the drawing: the preview sun's values (the sun warning deciding
// whether a sun switched on in the page stays on), its place, and a sky when the page chose one.
void applyConfirmedSky(const NyDbBackground* result, const NyDbObjectId& activeSun) {
  const auto* sky = NyDbSkyBackground::cast(result);
  if (sky == nullptr) return;
  if (SyncSunOnState(sky->sunId(), activeSun) != 0) return;
  NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::existing();
  NyDbObjectId previewSun;
  if (service == nullptr || service->previewSunId(previewSun).isNull()) return;
  service->copySunFromPreview(activeSun);
}

}  // namespace

int OnSkyPropertiesCommandButton() {
  if (NyViewportMonitor::instance() == nullptr) return 0;
  NyDbObjectId sunId;
  if (NyViewportMonitor::getActiveSun(sunId, true) != 0 || !sunId.isValid()) return 0;
  NyDbSkyBackground input;  // of no database, gone with the call
  input.setSunId(sunId);
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return 0;
  NyAxDocLock lock(database);
  const ResourceHandleSwitch resources(lightingResources());
  CBackgroundDlg dialog;
  dialog.setInput(&input);
  dialog.setInitialKind(CBackgroundDlg::kSunSky);
  dialog.setSunAndSkyOnly(true);
  if (dialog.DoModal() == IDOK) applyConfirmedSky(dialog.result(), sunId);
  return 1;
}
