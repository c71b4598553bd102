#pragma once
// What the host's drawing window colours module ("vdraids.oxm") was asked, for tests: each call of
// its dialog with the caller's context and element and the answer.
#include <vector>

#include "hostapi/korb_api.h"

namespace Korb::Testkit {

struct DrawingWindowColorsCall {
  int context = 0;
  int element = 0;
  int answer = 0;  // 1 confirmed, 0 cancelled
  bool operator==(const DrawingWindowColorsCall&) const = default;
};

// The calls since the module was loaded; null when it is not loaded.
KORB_API const std::vector<DrawingWindowColorsCall>* drawingWindowColorsCalls();

}  // namespace Korb::Testkit
