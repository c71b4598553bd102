#pragma once
// The host's list of viewport reactors, as tests read it, and the graphics viewports it keeps.
#include <vector>

#include "hostapi/ed/viewport_reactor.h"
#include "hostapi/korb_api.h"

namespace Korb {

KORB_API std::vector<NyViewportReactor*> viewportReactors();

// Brings the graphics viewports in line with the open drawings: viewports of a drawing that opened
// or of a layout viewport that was added are made and told (viewportCreated); those of a drawing
// that is closing or of a layout viewport that was erased are told (viewportToBeDestroyed) and go.
// The host does it as documents open and close and after each command.
KORB_API void refreshGraphicsViewports();

}  // namespace Korb
