#pragma once
// The box that holds a list of points.
#include <vector>

#include "hostapi/db/extents.h"
#include "hostapi/korb_api.h"
#include "hostapi/status.h"

// The world-aligned box of the points: the smallest point and the three sizes along X, Y and Z.
// eInvalidInput for no points.
KORB_API Korb::ErrorStatus createBoundBlock3d(const std::vector<NyGePoint3d>& points,
                                              NyGeBoundBlock3d& block);
