#pragma once
// Where along a curve the frames of an animation stand (see
// hostapi/scene/construct_path_points_helper.h for the rules).
#include <cstddef>
#include <vector>

#include "hostapi/status.h"

class NyDbCurve;

namespace Korb::Scene {

// The parameters of `count` stations from the curve's start to its end, both included: evenly
// spread by length, or with `decelerate` crowding near the curve's corners. One station stands at
// the start.
Korb::ErrorStatus stationParams(const NyDbCurve& curve, std::size_t count, bool decelerate,
                                std::vector<double>& params);

}  // namespace Korb::Scene
