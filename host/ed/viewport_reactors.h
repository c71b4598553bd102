#pragma once
// The host's list of viewport reactors, as tests read it.
#include <vector>

#include "hostapi/ed/viewport_reactor.h"
#include "hostapi/korb_api.h"

namespace Korb {

KORB_API std::vector<NyViewportReactor*> viewportReactors();

}  // namespace Korb
