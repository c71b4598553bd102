#pragma once
// Device pixels: a point and a rectangle with inclusive bounds, x to the right and y up from the
// bottom row, as the graphics system addresses a device and the views on it.
#include <climits>
#include <cstdint>

struct NyGsDCPoint {
  int x = 0;
  int y = 0;
};

struct NyGsDCRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = -1;
  int y1 = -1;

  // The rectangle that holds no pixel, which callers pass for "nothing left" (a crop window outside
  // the view).
  static constexpr NyGsDCRect emptyMarker() { return {INT_MAX, INT_MAX, INT_MIN, INT_MIN}; }

  constexpr bool isEmpty() const { return x0 > x1 || y0 > y1; }
  // Sizes in 64 bits, so no pair of ints overflows; 0 for an empty rectangle.
  constexpr std::int64_t width() const { return isEmpty() ? 0 : std::int64_t(x1) - std::int64_t(x0) + 1; }
  constexpr std::int64_t height() const { return isEmpty() ? 0 : std::int64_t(y1) - std::int64_t(y0) + 1; }
  friend constexpr bool operator==(const NyGsDCRect&, const NyGsDCRect&) = default;
};
