#pragma once
// A colour as the database keeps it: a colour method and, for a true colour, red, green and blue.
#include <cstdint>

class NyCmEntityColor {
 public:
  enum ColorMethod : std::uint8_t {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kNone = 0xC8
  };

  constexpr NyCmEntityColor() = default;
  constexpr NyCmEntityColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
      : method_(kByColor), red_(red), green_(green), blue_(blue) {}

  // A colour of the method without components (by layer, by block, by index or none).
  static constexpr NyCmEntityColor withMethod(ColorMethod method) {
    NyCmEntityColor c;
    c.method_ = method;
    return c;
  }
  constexpr ColorMethod colorMethod() const { return method_; }
  constexpr bool isByColor() const { return method_ == kByColor; }
  constexpr std::uint8_t red() const { return red_; }
  constexpr std::uint8_t green() const { return green_; }
  constexpr std::uint8_t blue() const { return blue_; }
  constexpr void setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    method_ = kByColor;
    red_ = red;
    green_ = green;
    blue_ = blue;
  }
  friend constexpr bool operator==(const NyCmEntityColor&, const NyCmEntityColor&) = default;

 private:
  ColorMethod method_ = kByLayer;
  std::uint8_t red_ = 0;
  std::uint8_t green_ = 0;
  std::uint8_t blue_ = 0;
};
