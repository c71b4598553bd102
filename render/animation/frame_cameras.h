#pragma once
// Where the camera is and what it looks at in every frame of an animation.
#include <vector>

#include "hostapi/db/geometry.h"

class NyDbNamedPath;

struct FramePathPoints {
  std::vector<NyGePoint3d> camera;
  std::vector<NyGePoint3d> target;
  std::vector<NyGeVector3d> vectors;  // the camera path's direction of travel at each point
};

struct FrameCamera {
  NyGePoint3d camera;
  NyGePoint3d target;
};

// The points of the camera path and, unless `targetPath` is null (no target: the camera looks along
// its path), of the target path; false when they are too few to make a frame.
bool constructFramePoints(const NyDbNamedPath& cameraPath, const NyDbNamedPath* targetPath, int frames,
                          bool cornerDeceleration, FramePathPoints& points);
// Runs the points backwards; a closed path's repeated start is dropped so that it starts once.
void reverseFramePoints(FramePathPoints& points, int frames, bool noTarget);
// One entry per frame, less the frames whose target would be the camera itself.
std::vector<FrameCamera> frameCameras(const FramePathPoints& points, int frames, bool noTarget);
