#pragma once
// A colour as the database keeps it: a colour method and, for a true colour, red, green and blue,
// for a colour by index the index into the host's palette.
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

  // A colour by index (1 to 255) of the host's palette.
  static constexpr NyCmEntityColor fromIndex(std::int16_t index) {
    NyCmEntityColor c;
    c.method_ = kByACI;
    c.index_ = index;
    return c;
  }
  // A colour of the method without components (by layer, by block, by index or none).
  static constexpr NyCmEntityColor withMethod(ColorMethod method) {
    NyCmEntityColor c;
    c.method_ = method;
    return c;
  }
  constexpr ColorMethod colorMethod() const { return method_; }
  constexpr bool isByColor() const { return method_ == kByColor; }
  constexpr bool isByACI() const { return method_ == kByACI; }
  // The palette index of a colour by index; 0 for any other.
  constexpr std::int16_t colorIndex() const { return method_ == kByACI ? index_ : std::int16_t(0); }
  constexpr std::uint8_t red() const { return red_; }
  constexpr std::uint8_t green() const { return green_; }
  constexpr std::uint8_t blue() const { return blue_; }
  constexpr void setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    method_ = kByColor;
    red_ = red;
    green_ = green;
    blue_ = blue;
    index_ = 0;
  }
  friend constexpr bool operator==(const NyCmEntityColor&, const NyCmEntityColor&) = default;

 private:
  ColorMethod method_ = kByLayer;
  std::uint8_t red_ = 0;
  std::uint8_t green_ = 0;
  std::uint8_t blue_ = 0;
  std::int16_t index_ = 0;
};
