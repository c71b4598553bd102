#pragma once
// The background of a frame at any point: gradients along their turned axis, images placed by the
// layout rule every preview shares. Worked out per sample, so it costs no memory per pixel; values
// are linear RGB.
#include <vector>

#include "host/gs/raycast/render_scene.h"

namespace Korb::Render {

class BackgroundFrame {
 public:
  BackgroundFrame(const Background& background, int width, int height);

  // The colour at a point of the frame, in pixels (y from the bottom).
  Vec3 at(float x, float y) const;

 private:
  Vec3 imageAt(float x, float y) const;

  Background background_;
  float width_;
  float height_;
  Vec3 solid_;                // the solid colour; for images, the screen's colour
  std::vector<Vec3> texels_;  // the image in linear light, rows from the top
  NyGsImageLayout layout_;
};

// The display colour of a gradient at a point of a frame of the size (x to the right, y up, in pixels).
Rgb gradientAt(const Background& background, float x, float y, float width, float height);

}  // namespace Korb::Render
