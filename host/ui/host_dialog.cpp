#include "hostapi/ui/host_dialog.h"

NyApHostDialogParams::~NyApHostDialogParams() = default;
NyApHostDialogHost::~NyApHostDialogHost() = default;

NyApHostDialogHost* NyApHostDialog::setHost(NyApHostDialogHost* host) {
  NyApHostDialogHost* previous = host_;
  host_ = host;
  return previous;
}

int NyApHostDialog::show(NyApHostDialogParams* params) const { return host_ != nullptr ? host_->showDialog(params) : 3; }

NyApHostDialog& NyApHostDialogIESFileNav() {
  static NyApHostDialog dialog(L"IESFileNav");
  return dialog;
}
