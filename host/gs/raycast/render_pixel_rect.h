#pragma once
// A rectangle of pixels of the frame, bounds inclusive, x to the right and y up from the bottom row
// (the way the graphics system addresses a view's device).
#include <cstdint>

namespace Korb::Render {

struct PixelRect {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;

  bool empty() const { return x0 > x1 || y0 > y1; }
  int64_t width() const { return empty() ? 0 : int64_t(x1) - int64_t(x0) + 1; }
  int64_t height() const { return empty() ? 0 : int64_t(y1) - int64_t(y0) + 1; }
  bool contains(const PixelRect& inner) const {
    return !inner.empty() && inner.x0 >= x0 && inner.x1 <= x1 && inner.y0 >= y0 && inner.y1 <= y1;
  }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace Korb::Render
