#include "lighting/distant_lights_question.h"

#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/ed/environment.h"
#include "hostapi/ui/dialog_data.h"
#include "hostapi/ui/task_dialog.h"

namespace {

// The bit alone is not enough: it counts only with the answer the check box kept beside it.
bool rememberedKeep() {
  int answer = 0;
  return nyedGetMoreHideWarningDialogs(DovraneCRX::kHideDistantLightsWarning) &&
         nyuiGetDialogData(DovraneCRX::kLightingWarningDialogName, DovraneCRX::kDistantLightsWarningKey,
                           answer) &&
         answer == DovraneCRX::kAllowDistantLights;
}

}  // namespace

int AskAboutDistantLights(HWND owner) {
  if (rememberedKeep()) return kKeepDistantLights;
  RyHostTaskDialog dialog(L"/NyTaskDialogs;component/TaskDialogs.xaml", L"Dovrane.PhotometricDistantLights");
  if (!dialog.IsLoaded()) return -1;
  dialog.SetCheckBoxCallback(&DovraneCRX::DistantLightCheckBoxCallBack);
  return dialog.Show(owner);
}
