#pragma once
// The background of a frame, pixel by pixel: gradients along their turned axis, images placed by
// the layout rule every preview shares. Built once per render; values are linear RGB.
#include <vector>

#include "host/gs/raycast/render_scene.h"

namespace Korb::Render {

class BackgroundFrame {
 public:
  BackgroundFrame(const Background& background, int width, int height);

  // The colour at a point of the frame, in pixels (y from the bottom); points outside take the nearest pixel.
  Vec3 at(float x, float y) const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  std::vector<Vec3> pixels_;  // rows from the bottom
};

// The display colour of a gradient at a point of a frame of the size (x to the right, y up, in pixels).
Rgb gradientAt(const Background& background, float x, float y, float width, float height);

}  // namespace Korb::Render
