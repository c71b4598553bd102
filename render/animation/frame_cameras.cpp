/*
 * Turns camera and target paths into one camera and target pair per frame. constructFramePoints
 * fills the point lists, reverseFramePoints may then turn them round, and frameCameras pairs them
 * up last, so a reversal has to come before it.
 */
#include "render/animation/frame_cameras.h"

#include <algorithm>

#include "hostapi/scene/construct_path_points_helper.h"

namespace {

// At most one point is dropped. With 4 frames, A B C D A is reversed and loses its first A,
// leaving D C B A.
template <typename T>
void reverseDroppingExtra(std::vector<T>& list, int frames) {
  std::reverse(list.begin(), list.end());
  if (static_cast<int>(list.size()) > frames) {
    list.erase(list.begin());
  }
}

// The list must not be empty, or size() - 1 would wrap round. A list shorter than the animation
// repeats its last point, so a single point serves as a fixed position.
template <typename T>
const T& clampedAt(const std::vector<T>& list, int i) {
  return list[std::min<std::size_t>(static_cast<std::size_t>(i), list.size() - 1)];
}

}  // namespace

bool constructFramePoints(const NyDbNamedPath& cameraPath, const NyDbNamedPath* targetPath, int frames,
                          bool cornerDeceleration, FramePathPoints& points) {
  const NyConstructPathPointsHelper helper;
  helper.constructPoints(&cameraPath, points.camera, frames, cornerDeceleration, true, points.vectors);
  if (targetPath != nullptr) {
    helper.constructPoints(targetPath, points.target, frames, cornerDeceleration, false, points.vectors);
  }
  // One of the two lists needs at least two points, otherwise nothing would move.
  if (points.camera.empty() || (points.camera.size() < 2 && points.target.size() < 2)) {
    return false;
  }
  return targetPath == nullptr || !points.target.empty();
}

void reverseFramePoints(FramePathPoints& points, int frames, bool noTarget) {
  reverseDroppingExtra(points.camera, frames);
  if (!points.target.empty()) {
    reverseDroppingExtra(points.target, frames);
  }
  if (noTarget) {
    reverseDroppingExtra(points.vectors, frames);
  }
}

std::vector<FrameCamera> frameCameras(const FramePathPoints& points, int frames, bool noTarget) {
  std::vector<FrameCamera> cameras;
  if (points.camera.empty()) {
    return cameras;
  }
  for (int i = 0; i < frames; ++i) {
    const NyGePoint3d camera = clampedAt(points.camera, i);
    NyGePoint3d target;
    // A target that coincides with the camera gives no viewing direction, so the direction of
    // travel replaces it for that frame.
    const bool alongPath = noTarget || points.target.empty() || clampedAt(points.target, i).isEqualTo(camera);
    if (alongPath) {
      if (points.vectors.empty()) {
        break;
      }
      target = camera + clampedAt(points.vectors, i);
    } else {
      target = clampedAt(points.target, i);
    }
    // A zero travel vector still leaves no direction; the frame is skipped, so the result can hold
    // fewer entries than frames.
    if (target.isEqualTo(camera)) {
      continue;
    }
    cameras.push_back({camera, target});
  }
  return cameras;
}
