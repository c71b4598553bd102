#include "lighting/sky_properties_button.h"

#include <utility>

#include "core/resource_handle_switch.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/ed/ax_doc_lock.h"
#include "hostapi/mfc/dialog.h"
#include "lighting/lighting_resources.h"
#include "lighting/viewport_monitor.h"

namespace {

INT_PTR cancelledBackgroundDialog(const NyDbObjectId&) {
  return IDCANCEL;
}

SkyBackgroundDialogRunner backgroundDialog = &cancelledBackgroundDialog;

}  // namespace

SkyBackgroundDialogRunner setSkyBackgroundDialogRunner(SkyBackgroundDialogRunner runner) {
  return std::exchange(backgroundDialog, runner != nullptr ? runner : &cancelledBackgroundDialog);
}

int OnSkyPropertiesCommandButton() {
  if (NyViewportMonitor::instance() == nullptr) return 0;
  NyDbObjectId sunId;
  if (NyViewportMonitor::getActiveSun(sunId, true) != 0 || !sunId.isValid()) return 0;
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return 0;
  NyAxDocLock lock(database);
  const ResourceHandleSwitch resources(lightingResources());
  // A confirmed dialog has written its sun & sky choices itself.
  backgroundDialog(sunId);
  return 1;
}
