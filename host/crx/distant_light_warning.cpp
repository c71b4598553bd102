#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/ed/environment.h"
#include "hostapi/ui/dialog_data.h"

// The answer goes into the dialog data before the bit is set, so that a set bit always finds it; a
// profile that does not take the answer leaves the warning to be asked again.
void DovraneCRX::DistantLightCheckBoxCallBack(bool checked) {
  if (!checked) {
    nyedSetMoreHideWarningDialogs(kHideDistantLightsWarning, false);
    return;
  }
  const bool kept =
      nyuiSetDialogData(kLightingWarningDialogName, kDistantLightsWarningKey, kAllowDistantLights);
  nyedSetMoreHideWarningDialogs(kHideDistantLightsWarning, kept);
}
