/*
 * Allocates the pixels a render fills, within fixed size limits, and copies single pixels in and
 * out.
 */
#include "host/gs/raycast/render_image.h"

#include <cstring>
#include <new>

namespace Korb::Render {
namespace {

Bgra readPixel(const uint8_t* at) {
  Bgra p;
  std::memcpy(&p, at, sizeof p);
  return p;
}

}  // namespace

Bgra RenderTarget::pixel(int x, int y) const {
  return readPixel(row(y) + std::ptrdiff_t(x) * 4);
}

// The sides are checked first, so the product cannot overflow. 32768 x 8192 is exactly 1 GiB and
// passes.
bool imageSizeAllowed(int64_t width, int64_t height) {
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
  return width * height * 4 <= kMaxImageBytes;
}

RenderImage::RenderImage(int width, int height) {
  if (!imageSizeAllowed(width, height)) return;
  try {
    pixels_.assign(size_t(width) * size_t(height) * 4, 0);
  } catch (const std::bad_alloc&) {
    return;
  }
  // Set only once the memory is there, so a failed image stays 0 by 0.
  width_ = width;
  height_ = height;
}

Bgra RenderImage::pixel(int x, int y) const {
  return readPixel(row(y) + std::ptrdiff_t(x) * 4);
}

void RenderImage::fill(Bgra colour) {
  for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], &colour, 4);
}

// The target borrows the pixels and must not outlive this image.
RenderTarget RenderImage::target() {
  if (empty()) return {};
  return {pixels_.data(), width_, height_, stride()};
}

}  // namespace Korb::Render
