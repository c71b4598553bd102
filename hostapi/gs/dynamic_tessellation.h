#pragma once
// The host's dynamic tessellation: curves and surfaces re-tessellated to the zoom of the view as it
// changes. A module that moves the view frame after frame suspends it meanwhile, so that every frame
// draws with the tessellation it started with.
#include "hostapi/korb_api.h"

KORB_API bool nygsIsDynamicTessellationSuspended();
// Suspends (true) or resumes it; answers whether it was suspended before. The stand-in records the
// change (events "gs.dynamicTessellation:suspended" and "gs.dynamicTessellation:resumed").
KORB_API bool nygsSuspendDynamicTessellation(bool suspend);
