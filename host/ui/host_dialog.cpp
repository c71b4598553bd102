/*
 * Passes a request to show a dialog on to the host set at the time, and records each call that
 * sets one.
 */
#include "hostapi/ui/host_dialog.h"

#include "host/testkit/event_log.h"

NyApHostDialogParams::~NyApHostDialogParams() = default;
NyApHostDialogHost::~NyApHostDialogHost() = default;

NyApHostDialogHost* NyApHostDialog::setHost(NyApHostDialogHost* host) {
  Korb::Testkit::recordEvent(L"hostDialog.setHost:" + kind_ + (host != nullptr ? L"" : L":null"));
  // Returned so that a caller can put the earlier host back.
  NyApHostDialogHost* previous = host_;
  host_ = host;
  return previous;
}

// Without a host the answer is 3 and params is not used.
int NyApHostDialog::show(NyApHostDialogParams* params) const { return host_ != nullptr ? host_->showDialog(params) : 3; }

NyApHostDialog& NyApHostDialogIESFileNav() {
  static NyApHostDialog dialog(L"IESFileNav");
  return dialog;
}
