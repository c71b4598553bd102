/*
 * Gives the background colour of a frame at a sample point, in linear light. The constructor does
 * the work that is the same for all samples: it converts the solid colour and the image's texels
 * and lays out the image. After that, at only reads this state and chooses between the solid
 * colour, the image lookup and a gradient worked out on the spot. Where an image has nothing to
 * show, the solid colour takes its place.
 */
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
  // With the horizon at 0 this branch is never taken, so it cannot divide by zero; the next line
  // guards the other end. Horizon 0.25 and v = 0.625 lie halfway from middle to top.
  if (v < horizon) return mix(background.bottom, background.middle, v / horizon);
  if (horizon >= 1) return background.middle;
  return mix(background.middle, background.top, (v - horizon) / (1 - horizon));
}

}  // namespace

// Along the vertical axis turned counter-clockwise by the rotation, 0 and 1 where the axis leaves
// the frame's extent, so the whole band always covers the frame.
Rgb gradientAt(const Background& background, float x, float y, float width, float height) {
  const double a = double(background.rotation) * 3.14159265358979323846 / 180.0;
  const double s = std::sin(a), c = std::cos(a);
  // Half the length of the frame's shadow on the axis. For 200 by 100 pixels turned by 90 degrees
  // it is 100, so the left edge gets v = 1 and the right edge 0.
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

// Sizes are raised to at least 1 because imageAt divides by them.
BackgroundFrame::BackgroundFrame(const Background& background, int width, int height)
    : background_(background),
      width_(float(std::max(width, 1))),
      height_(float(std::max(height, 1))),
      solid_(linearColour(background.colour)),
      layout_(nyGsLayoutBackgroundImage(background.placement)) {
  // Returning here leaves the texels empty, which imageAt takes as having no image.
  const Texture* image = background.image.get();
  if (background.kind != BackgroundKind::Image || image == nullptr || image->width <= 0 || image->height <= 0)
    return;
  texels_.reserve(size_t(image->width) * size_t(image->height));
  // Alpha is dropped, and a trailing incomplete pixel is left out.
  for (size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
    texels_.push_back({srgbToLinear(image->rgba[i] / 255.0f), srgbToLinear(image->rgba[i + 1] / 255.0f),
                       srgbToLinear(image->rgba[i + 2] / 255.0f)});
  }
}

Vec3 BackgroundFrame::at(float x, float y) const {
  switch (background_.kind) {
    case BackgroundKind::Solid:
      return solid_;
    case BackgroundKind::Image:
      return imageAt(x, y);
    default:
      // Gradients are blended in display colours and made linear only afterwards; the other order
      // would shift the tones between the ends.
      return linearColour(gradientAt(background_, x, y, width_, height_));
  }
}

// The layout's screen spans the whole frame.
Vec3 BackgroundFrame::imageAt(float x, float y) const {
  const Texture* image = background_.image.get();
  // Texels exist only if the constructor found an image, so the empty test must come before the
  // pointer is used. A pixel buffer of the wrong length also ends here.
  if (texels_.empty() || texels_.size() != size_t(image->width) * size_t(image->height)) return solid_;
  const float viewX = layout_.screen.x + std::clamp(x / width_, 0.0f, 1.0f) * layout_.screen.width;
  // The frame's y runs up and the layout's runs down, hence the flip.
  const float viewY = layout_.screen.y + (1 - std::clamp(y / height_, 0.0f, 1.0f)) * layout_.screen.height;
  float u = 0, v = 0;
  if (!nyGsBackgroundImagePointAt(layout_, background_.placement, viewX, viewY, u, v)) return solid_;
  // u = 1 would give the column just past the last one, so it is clamped back.
  const int column = std::clamp(int(u * float(image->width)), 0, image->width - 1);
  const int row = std::clamp(int(v * float(image->height)), 0, image->height - 1);
  return texels_[size_t(row) * size_t(image->width) + size_t(column)];
}

}  // namespace Korb::Render
