#include "host/gs/raycast/render_background.h"

#include <algorithm>
#include <cmath>

#include "host/gs/raycast/render_colour.h"

namespace Korb::Render {

namespace {

Rgb mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The bottom colour at 0, the middle colour at the horizon, the top colour at 1.
Rgb threeColours(const Background& background, float v) {
  const float horizon = std::clamp(background.horizon, 0.0f, 1.0f);
  if (v < horizon) return mix(background.bottom, background.middle, v / horizon);
  if (horizon >= 1) return background.middle;
  return mix(background.middle, background.top, (v - horizon) / (1 - horizon));
}

Vec3 texelAt(const Texture& image, float u, float v) {
  const int column = std::clamp(int(u * float(image.width)), 0, image.width - 1);
  const int row = std::clamp(int(v * float(image.height)), 0, image.height - 1);
  const uint8_t* texel = image.rgba.data() + (size_t(row) * size_t(image.width) + size_t(column)) * 4;
  return {srgbToLinear(texel[0] / 255.0f), srgbToLinear(texel[1] / 255.0f), srgbToLinear(texel[2] / 255.0f)};
}

// The image background: the layout's screen spans the whole frame.
void fillImage(const Background& background, int width, int height, std::vector<Vec3>& pixels) {
  const Vec3 screen = linearColour(background.colour);
  const NyGsImageLayout layout = nyGsLayoutBackgroundImage(background.placement);
  const Texture* image = background.image.get();
  for (int y = 0; y < height; ++y) {
    const float viewY = layout.screen.y + (1 - (float(y) + 0.5f) / float(height)) * layout.screen.height;
    for (int x = 0; x < width; ++x) {
      const float viewX = layout.screen.x + (float(x) + 0.5f) / float(width) * layout.screen.width;
      float u = 0, v = 0;
      const bool shown = image != nullptr && image->width > 0 && image->height > 0 &&
                         nyGsBackgroundImagePointAt(layout, background.placement, viewX, viewY, u, v);
      pixels[size_t(y) * size_t(width) + size_t(x)] = shown ? texelAt(*image, u, v) : screen;
    }
  }
}

}  // namespace

// Along the vertical axis turned counter-clockwise by the rotation, 0 and 1 where the axis leaves
// the frame's extent, so the whole band always covers the frame.
Rgb gradientAt(const Background& background, float x, float y, float width, float height) {
  const double a = double(background.rotation) * 3.14159265358979323846 / 180.0;
  const double s = std::sin(a), c = std::cos(a);
  const double extent = width / 2 * std::fabs(s) + height / 2 * std::fabs(c);
  const double along = (x - width / 2) * -s + (y - height / 2) * c;
  const float v = extent > 0 ? float(std::clamp(0.5 + along / (2 * extent), 0.0, 1.0)) : 0.5f;
  switch (background.kind) {
    case BackgroundKind::TwoColourGradient:
      return mix(background.bottom, background.top, v);
    case BackgroundKind::ThreeColourGradient:
      return threeColours(background, v);
    default:
      return background.colour;
  }
}

BackgroundFrame::BackgroundFrame(const Background& background, int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(size_t(width_) * size_t(height_)) {
  if (background.kind == BackgroundKind::Image) {
    fillImage(background, width_, height_, pixels_);
    return;
  }
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Rgb colour =
          background.kind == BackgroundKind::Solid
              ? background.colour
              : gradientAt(background, float(x) + 0.5f, float(y) + 0.5f, float(width_), float(height_));
      pixels_[size_t(y) * size_t(width_) + size_t(x)] = linearColour(colour);
    }
  }
}

Vec3 BackgroundFrame::at(float x, float y) const {
  const int column = std::clamp(int(x), 0, width_ - 1);
  const int row = std::clamp(int(y), 0, height_ - 1);
  return pixels_[size_t(row) * size_t(width_) + size_t(column)];
}

}  // namespace Korb::Render
