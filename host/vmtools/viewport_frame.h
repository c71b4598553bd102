#pragma once
// Puts one animation frame into the current viewport (CVPORT), as the host shows any new view: the
// viewport's view record takes the camera and the display is updated.
#include "hostapi/db/viewport_table.h"
#include "hostapi/vmtools/view_tools.h"

namespace Korb::ViewTools {

// The view record as a perspective view from the frame's camera onto its target: the lens length
// that gives the frame's field width at the target's distance (its height when the width is not
// positive), the field as the view's size, and the twist that turns the record's own up (the Z axis
// made square to the view) onto the frame's up. eInvalidInput (the record unchanged) for a frame whose
// camera is its target or whose field is not positive.
Korb::ErrorStatus setViewFromFrame(NyDbAbstractViewTableRecord& record, const AnimationFrameRecord& frame);

// False when there is no current viewport showing model space, its record does not open or the
// frame cannot be a view; the viewport is then left as it was.
bool showFrameInCurrentViewport(const AnimationFrameRecord& frame);

}  // namespace Korb::ViewTools
