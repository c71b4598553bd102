#pragma once
// A colour as the user picks it: a true colour (red, green, blue) or an index of the host's palette.
#include <cstdint>

#include "hostapi/db/cm_entity_color.h"

class NyCmColor {
 public:
  constexpr NyCmColor() = default;
  static constexpr NyCmColor fromRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    NyCmColor c;
    c.method_ = NyCmEntityColor::kByColor;
    c.red_ = red, c.green_ = green, c.blue_ = blue;
    return c;
  }
  static constexpr NyCmColor fromIndex(int index) {
    NyCmColor c;
    c.method_ = NyCmEntityColor::kByACI;
    c.index_ = index;
    return c;
  }
  constexpr NyCmEntityColor::ColorMethod colorMethod() const { return method_; }
  constexpr bool isByColor() const { return method_ == NyCmEntityColor::kByColor; }
  constexpr bool isByACI() const { return method_ == NyCmEntityColor::kByACI; }
  constexpr std::uint8_t red() const { return red_; }
  constexpr std::uint8_t green() const { return green_; }
  constexpr std::uint8_t blue() const { return blue_; }
  constexpr int colorIndex() const { return index_; }

 private:
  NyCmEntityColor::ColorMethod method_ = NyCmEntityColor::kByLayer;
  std::uint8_t red_ = 0, green_ = 0, blue_ = 0;
  int index_ = 256;
};
