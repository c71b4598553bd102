// The host's drawing window colours module "vdraids.oxm": it offers the drawing window colours
// dialog under the service "KorbVdraids" while it is loaded, and keeps a record of its calls.
#include <vector>

#include "host/rx/own_service.h"
#include "host/testkit/drawing_window_colors_record.h"
#include "host/vdraids/drawing_window_colors_dialog.h"
#include "hostapi/ed/drawing_window_colors.h"
#include "hostapi/korb_api.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_dictionary.h"
#include "hostapi/rx/rx_service.h"

namespace {

std::vector<Korb::Testkit::DrawingWindowColorsCall>& calls() {
  static std::vector<Korb::Testkit::DrawingWindowColorsCall> made;
  return made;
}

}  // namespace

KORB_EXPORT int nyrxEntryPoint(int message, void* appPackage) {
  switch (message) {
    case NyRx::kInitAppMsg:
      nyrxDynamicLinker()->unlockApplication(appPackage);
      nyrxDynamicLinker()->registerAppMDIAware(appPackage);
      calls().clear();
      return nyrxRegisterService(kNyDrawingWindowColorsServiceName) != nullptr ? NyRx::kRetOK
                                                                               : NyRx::kRetError;
    case NyRx::kUnloadAppMsg:
      Korb::removeOwnService(kNyDrawingWindowColorsServiceName, appPackage);
      return NyRx::kRetOK;
    default:
      return NyRx::kRetOK;
  }
}

KORB_EXPORT int ShowDrawingWindowColorsDialog(int context, int element) {
  const int answer = Korb::runDrawingWindowColorsDialog(context);
  calls().push_back({context, element, answer});
  return answer;
}

KORB_EXPORT const std::vector<Korb::Testkit::DrawingWindowColorsCall>* nyvdDrawingWindowColorsCalls() {
  return &calls();
}
