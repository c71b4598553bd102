/*
 * Hooks a reactor to CAMERADISPLAY that makes the view cameras whenever a change reports the value
 * 1.
 */
#include "host/ed/camera_display.h"

#include <variant>

#include "hostapi/db/camera.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/ed/system_variables.h"

namespace Korb {

namespace {

class CameraDisplayReactor : public NyRxVariableReactor {
 public:
  void changed(const NyRxVariable* /*sender*/, const NyRxVariableChangedEventArgs& args) override {
    // get_if gives null when the new value is no short, so such a change is ignored.
    const auto* on = std::get_if<short>(&args.newValue());
    if (on != nullptr && *on == 1) {
      nydbMakeViewCameras(nydbHostApplicationServices()->workingDatabase());
    }
  }
};

}  // namespace

void installCameraDisplay() {
  // Static because the variable is handed its address, which must outlive this call.
  static CameraDisplayReactor reactor;
  if (NyRxVariable* variable = NyRxVariablesDictionary::get()->getVariable(L"CAMERADISPLAY")) {
    variable->addReactor(&reactor);
  }
}

}  // namespace Korb
