#pragma once
// A frame as the view tools take it, read from the graphics view that shows it.
#include "hostapi/vmtools/view_tools.h"

class NyGsView;

// The view's camera, target, up direction and field.
AnimationFrameRecord frameRecordOf(const NyGsView& view);
