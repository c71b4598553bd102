#pragma once
// The 32-bit image a render fills: BGRA bytes in memory (blue first, as a 32-bit device-independent
// bitmap stores them), rows from the top down, alpha 255 on every rendered pixel.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Korb::Render {

struct Bgra {
  uint8_t b = 0, g = 0, r = 0, a = 0;

  friend bool operator==(Bgra, Bgra) = default;
};
static_assert(sizeof(Bgra) == 4);

// Pixels a renderer writes into, owned elsewhere (an image of the imaging services, a RenderImage).
// The stride is the distance in bytes from one row to the next (at least width * 4).
struct RenderTarget {
  uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;

  bool valid() const {
    return pixels != nullptr && width > 0 && height > 0 && stride >= std::ptrdiff_t(width) * 4;
  }
  uint8_t* row(int y) const { return pixels + std::ptrdiff_t(y) * stride; }
  Bgra pixel(int x, int y) const;
};

// Images larger than this are refused: no side above 32768 pixels and no more than 1 GiB of pixels.
inline constexpr int64_t kMaxImageSide = 32768;
inline constexpr int64_t kMaxImageBytes = int64_t(1) << 30;

// Whether an image of this size may be allocated; computed in 64 bits, so any int pair is safe.
bool imageSizeAllowed(int64_t width, int64_t height);

// An image that owns its pixels; rows are packed (stride width * 4). Created zeroed.
class RenderImage {
 public:
  RenderImage() = default;
  // An empty image when the size is not allowed or memory runs out; see empty().
  RenderImage(int width, int height);

  bool empty() const { return pixels_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }
  std::ptrdiff_t stride() const { return std::ptrdiff_t(width_) * 4; }
  uint8_t* row(int y) { return pixels_.data() + std::ptrdiff_t(y) * stride(); }
  const uint8_t* row(int y) const { return pixels_.data() + std::ptrdiff_t(y) * stride(); }
  uint8_t* data() { return pixels_.data(); }
  const uint8_t* data() const { return pixels_.data(); }
  Bgra pixel(int x, int y) const;
  void fill(Bgra colour);
  RenderTarget target();

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace Korb::Render
