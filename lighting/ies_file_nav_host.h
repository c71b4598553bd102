#pragma once
// Shows the module's photometric web file dialog when the host asks for its web file dialog.
#include "hostapi/ui/host_dialog.h"

class NyApHostDialogIESFileNavHost : public NyApHostDialogHost {
 public:
  // 3 unless the parameters are the web file dialog's; else the dialog's answer goes into them and 0.
  int showDialog(NyApHostDialogParams* params) override;
};

// The module's one host object.
NyApHostDialogIESFileNavHost& iesFileNavHost();
