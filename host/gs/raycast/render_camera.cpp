/*
 * Turns view parameters into a camera and maps between frame pixels and scene points. create
 * rejects unusable views, then builds a forward direction and right and up vectors scaled to half
 * the view's size, so that frame coordinates from -1 to 1 can multiply them directly. ray and
 * project rest on that scaling and undo each other's mapping. The set-up runs in double precision
 * and the finished camera is stored in floats.
 */
#include "host/gs/raycast/render_camera.h"

#include <cmath>

namespace Korb::Render {
namespace {

// A usable up vector: the view's own, else the drawing's Z axis, else Y (looking straight along Z).
Vec3d rightOf(Vec3d forward, Vec3d up) {
  for (Vec3d candidate : {up, Vec3d{0, 0, 1}, Vec3d{0, 1, 0}}) {
    const Vec3d right = cross(forward, candidate);
    // Forward is of unit length, so this compares the sine of the angle with 1e-9: a candidate
    // that is zero or parallel to the view fails and the next is tried.
    if (isFinite(right) && length(right) > 1e-9 * length(candidate)) return normalized(right);
  }
  return {1, 0, 0};
}

// Half the width and height of the view: tangents of the half angles for perspective views, drawing
// units for parallel ones. Zeroes when the view gives no size.
struct HalfExtent {
  double width = 0;
  double height = 0;
};

HalfExtent halfExtent(const ViewParameters& view, double distance) {
  const double aspect = double(view.imageWidth) / double(view.imageHeight);
  if (view.perspective && view.lensLength > 0) {
    // The film's diagonal is matched to the image's diagonal, whatever its shape. A 50 mm lens at
    // 800 by 600 gives a half diagonal of 0.433 and half extents of 0.346 and 0.260.
    const double halfDiagonal = kFilmDiagonalMm / 2 / view.lensLength;
    const double pixelsDiagonal = std::hypot(double(view.imageWidth), double(view.imageHeight));
    return {halfDiagonal * view.imageWidth / pixelsDiagonal,
            halfDiagonal * view.imageHeight / pixelsDiagonal};
  }
  // Dividing a size at the target by the distance gives a tangent: a field height of 10 seen from
  // 20 away makes 5 / 20 = 0.25.
  const double scale = view.perspective ? 1 / distance : 1;
  if (view.fieldHeight > 0) return {view.fieldHeight * aspect / 2 * scale, view.fieldHeight / 2 * scale};
  if (view.fieldWidth > 0) return {view.fieldWidth / 2 * scale, view.fieldWidth / aspect / 2 * scale};
  return {};
}

}  // namespace

std::optional<Camera> Camera::create(const ViewParameters& view, Vec3d sceneOrigin, double sceneRadius) {
  // Must come before halfExtent, which divides by the image height.
  if (view.imageWidth <= 0 || view.imageHeight <= 0) return std::nullopt;
  if (!isFinite(view.target) || !isFinite(view.viewDirection) || !isFinite(view.up)) return std::nullopt;
  const double distance = length(view.viewDirection);
  // Written as a negation so that NaN is rejected too.
  if (!(distance > 0) || !std::isfinite(distance)) return std::nullopt;
  const HalfExtent half = halfExtent(view, distance);
  if (!(half.width > 0 && half.height > 0 && std::isfinite(half.width) && std::isfinite(half.height))) {
    return std::nullopt;
  }

  const Vec3d forward = view.viewDirection * (-1 / distance);
  const Vec3d right = rightOf(forward, view.up);
  const Vec3d up = cross(right, forward);
  // The origin is taken off in double precision before anything becomes float; far from zero,
  // floats would lose the small differences.
  const Vec3d target = view.target - sceneOrigin;

  Camera camera;
  camera.perspective_ = view.perspective;
  camera.forward_ = toFloat(forward);
  camera.right_ = toFloat(right * half.width);
  camera.upward_ = toFloat(up * half.height);
  if (view.perspective) {
    camera.eye_ = toFloat(target + view.viewDirection);
  } else {
    // Parallel views see the whole depth of the scene: start the rays behind all of it.
    const double back = length(target) + sceneRadius + 1;
    camera.eye_ = toFloat(target - forward * back);
  }
  camera.inverseWidth_ = 1.0f / float(view.imageWidth);
  camera.inverseHeight_ = 1.0f / float(view.imageHeight);
  return camera;
}

Ray Camera::ray(float x, float y) const {
  // Maps the frame's width to -1 to 1: x = 600 of 800 gives 0.5.
  const float sx = 2 * x * inverseWidth_ - 1;
  const float sy = 2 * y * inverseHeight_ - 1;
  Ray ray;
  if (perspective_) {
    ray.origin = eye_;
    ray.direction = normalized(forward_ + right_ * sx + upward_ * sy);
  } else {
    ray.origin = eye_ + right_ * sx + upward_ * sy;
    // Parallel rays share one direction, already of unit length, and differ only in origin.
    ray.direction = forward_;
  }
  return ray;
}

bool Camera::project(Vec3d point, double& x, double& y) const {
  const Vec3 p = toFloat(point);
  const Vec3 offset = p - eye_;
  // The vector's length is the half extent, so dividing by its square gives the frame coordinate,
  // for perspective views still multiplied by the depth.
  double sx = dot(offset, right_) / dot(right_, right_);
  double sy = dot(offset, upward_) / dot(upward_, upward_);
  if (perspective_) {
    const double depth = dot(offset, forward_);
    // Points at the eye's own depth fail as well, which keeps the divisions below from dividing by
    // zero.
    if (!(depth > 0)) return false;
    sx /= depth;
    sy /= depth;
  }
  // The inverse of the mapping in ray; points outside the frame give pixels outside it and still
  // return true.
  x = (sx + 1) / (2 * inverseWidth_);
  y = (sy + 1) / (2 * inverseHeight_);
  return std::isfinite(x) && std::isfinite(y);
}

}  // namespace Korb::Render
