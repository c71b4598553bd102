#pragma once
// The camera of a render, made from the parameters of a view.
#include <optional>

#include "host/gs/raycast/render_math.h"

namespace Korb::Render {

// The film diagonal of 35 mm photography, which turns a lens length into a field of view.
inline constexpr double kFilmDiagonalMm = 43.266615305567875;  // sqrt(36 * 36 + 24 * 24)

struct ViewParameters {
  Vec3d target;
  Vec3d viewDirection{0, 0, 1};  // from the target towards the camera; its length is the distance
  Vec3d up{0, 1, 0};
  bool perspective = true;
  // Perspective views: the lens length in millimetres; with 0 the field size below is used instead.
  double lensLength = 50;
  // The width and height of the view in drawing units at the target (parallel views always,
  // perspective views without a lens length). The height is used when it is above 0, else the width;
  // the other side follows from the image's shape.
  double fieldWidth = 0;
  double fieldHeight = 0;
  int imageWidth = 0;  // the frame in pixels
  int imageHeight = 0;
};

class Camera {
 public:
  // A camera for the view in a scene stored relative to sceneOrigin within sceneRadius of it (parallel
  // rays start behind everything there). No camera when the view cannot be used: no image, a zero or
  // non-finite direction, no lens and no field size.
  static std::optional<Camera> create(const ViewParameters& view, Vec3d sceneOrigin, double sceneRadius);

  // The ray through a point of the frame: x from the left edge, y up from the bottom edge, in pixels.
  // Directions are of unit length.
  Ray ray(float x, float y) const;
  // The other way: where a point of the scene (relative to sceneOrigin) lands in the frame, x from
  // the left edge and y up from the bottom edge in pixels; false for a point behind a perspective
  // camera.
  bool project(Vec3d point, double& x, double& y) const;

 private:
  Camera() = default;

  bool perspective_ = true;
  Vec3 eye_;      // perspective: the eye; parallel: the centre of the plane the rays start from
  Vec3 forward_;  // unit, towards the target
  Vec3 right_;    // perspective: unit right * tan(half width); parallel: right * half width
  Vec3 upward_;   // likewise up
  float inverseWidth_ = 0;
  float inverseHeight_ = 0;
};

}  // namespace Korb::Render
