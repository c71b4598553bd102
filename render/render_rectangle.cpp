/*
 * Clamps a frame or crop window to an inclusive pixel rectangle and turns that rectangle into a
 * bounded image size.
 */
#include "render/render_rectangle.h"

#include <algorithm>

NyGsDCRect renderRectangle(int mode, const RenderCropRect& crop, int width, int height) {
  NyGsDCRect rect{0, 0, width - 1, height - 1};
  if (mode == kRenderCropWindow) {
    rect = {std::max(0, crop.left), std::max(0, crop.bottom), std::min(width - 1, crop.right),
            std::min(height - 1, crop.top)};
  }
  return rect.isEmpty() ? NyGsDCRect::emptyMarker() : rect;
}

std::optional<RenderImageSize> renderImageSize(const NyGsDCRect& rect) {
  const std::int64_t width = rect.width();
  const std::int64_t height = rect.height();
  // Dividing the limit avoids forming the product: at height 16384 a width of 16384 passes and
  // 16385 does not.
  if (width <= 0 || height <= 0 || width > kMaxRenderImagePixels / height) {
    return std::nullopt;
  }
  return RenderImageSize{static_cast<int>(width), static_cast<int>(height)};
}
