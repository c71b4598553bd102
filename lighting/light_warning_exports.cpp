// The lighting warnings for the host's other modules, under plain names.
#include "core/host_helpers.h"
#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/korb_api.h"
#include "lighting/distant_lights_question.h"

namespace {

constexpr int kScriptRunning = 4;
constexpr int kLispRunning = 32;

}  // namespace

// 1: keep the photometric distant lights, 2: do not. A script or a LISP expression is not asked.
KORB_EXPORT int PopupDistantWarningDlg() {
  const int active = getIntSysVar(L"CMDACTIVE");
  if (active > 0 && (active & (kScriptRunning | kLispRunning)) != 0) return 1;
  return AskAboutDistantLights(nullptr) == kKeepDistantLights ? 1 : 2;
}

KORB_EXPORT int PopupSunWarningDlg() {
  return DovraneCRX::PopupSunWarningDlg();
}
