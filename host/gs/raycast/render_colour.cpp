/*
 * Converts colour values between sRGB encoding and linear light, one channel at a time, with input
 * clamped to 0 to 1.
 */
#include "host/gs/raycast/render_colour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Korb::Render {

float srgbToLinear(float encoded) {
  const float c = std::clamp(encoded, 0.0f, 1.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float linearToSrgb(float linear) {
  const float c = std::clamp(linear, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

uint8_t linearToSrgb8(float linear) {
  if (!(linear > 0)) return 0;  // also NaN
  // Rounds to the nearest step, so a byte made linear and encoded again does not drift downwards.
  return uint8_t(std::lround(linearToSrgb(linear) * 255.0f));
}

float srgb8ToLinear(uint8_t encoded) {
  // Filled once at the first call, so converting a byte costs a lookup instead of a power.
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) t[size_t(i)] = srgbToLinear(float(i) / 255.0f);
    return t;
  }();
  return table[encoded];
}

Vec3 linearColour(Rgb colour) {
  return {srgbToLinear(colour.r), srgbToLinear(colour.g), srgbToLinear(colour.b)};
}

}  // namespace Korb::Render
