#pragma once
// Spreads the frames of an animation along a named path.
//
// The points, for `frames` frames:
// - a point path: one point;
// - an open curve: `frames` points from its start to its end, both included (one point, the
//   start, for one frame);
// - a closed curve: `frames` + 1 points from its start round to its start again (the last point
//   repeats the first), so that playing the first `frames` of them loops without a repeated
//   frame, and playing them reversed with the first one dropped loops back to the start;
// - a curve of no length: one point, as a point path.
// Without corner deceleration the points are spread evenly by length along the curve. With it, the
// camera slows down near corners: where the curve's direction turns by more than 10 degrees within
// one of its fine steps (a polyline's vertex, a kink of a spline), points crowd together within 5 %
// of the curve's length on either side of the corner, the more the sharper the corner (at a right
// angle about 2.5 times as close as on a straight run). Smooth bends are not slowed.
//
// The vectors: with the camera flag, the unit direction of travel (the tangent) at each point, one
// per point; a point path or a curve of no length has none. Without the camera flag the vectors are
// left as they are, so that the camera's call fills them and the target's leaves them.
#include <vector>

#include "hostapi/db/geometry.h"
#include "hostapi/korb_api.h"
#include "hostapi/status.h"

class NyDbNamedPath;

class KORB_API NyConstructPathPointsHelper {
 public:
  // eNullPtr for no path; eInvalidInput for fewer than one frame; eWrongObjectType for a named path
  // that is neither a point nor a curve path; the status of opening a curve path's curve. On
  // failure the points (and with the camera flag the vectors) are emptied.
  Korb::ErrorStatus constructPoints(const NyDbNamedPath* path, std::vector<NyGePoint3d>& points, int frames,
                                    bool cornerDeceleration, bool camera,
                                    std::vector<NyGeVector3d>& vectors) const;
};
