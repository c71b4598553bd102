/*
 * Runs the file dialog for the host: the user's answer goes into the parameters, while the return
 * value tells only whether they were of the right type.
 */
#include "lighting/ies_file_nav_host.h"

#include "hostapi/status.h"
#include "lighting/ies_file_dialog.h"

int NyApHostDialogIESFileNavHost::showDialog(NyApHostDialogParams* params) {
  // A null pointer gives null here too and is refused alike.
  auto* webParams = dynamic_cast<NyApHostDialogIESFileNavParams*>(params);
  if (webParams == nullptr) {
    return Korb::eInvalidInput;
  }
  webParams->returnCode = PopupIESFileNavDlg(webParams->fileName);
  return Korb::eOk;
}

NyApHostDialogIESFileNavHost& iesFileNavHost() {
  static NyApHostDialogIESFileNavHost host;
  return host;
}
