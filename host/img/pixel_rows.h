#pragma once
// Row conversions between the toolkit's pixel layouts, shared by the filters and the codecs.
#include <cstdint>

#include "hostapi/img/rivo_image.h"

namespace Rivo::PixelRows {

// Any known layout to blue, green, red, alpha; models without transparency become opaque.
void toBgra(const DataModel& model, const std::uint8_t* source, int width, std::uint8_t* bgra);
// Any known layout to red, green, blue (alpha dropped), or blue, green, red.
void toRgb(const DataModel& model, const std::uint8_t* source, int width, std::uint8_t* rgb);
void toBgr(const DataModel& model, const std::uint8_t* source, int width, std::uint8_t* bgr);
// Any known layout to red, green, blue, alpha.
void toRgba(const DataModel& model, const std::uint8_t* source, int width, std::uint8_t* rgba);
// Any known layout to 8-bit grey (bitonal 0 or 255; colours by luminance).
void toGray(const DataModel& model, const std::uint8_t* source, int width, std::uint8_t* gray);

void bgraToGray(const std::uint8_t* bgra, int width, std::uint8_t* gray);
void bgraToRgb16(const std::uint8_t* bgra, int width, std::uint8_t* rgb16);
void bgraToBgr(const std::uint8_t* bgra, int width, std::uint8_t* bgr);

inline std::uint8_t luminance(int red, int green, int blue) {
  return static_cast<std::uint8_t>((77 * red + 150 * green + 29 * blue + 128) >> 8);
}

// A 5-bit channel widened to 8 bits so that 0 stays 0 and 31 becomes 255.
inline std::uint8_t widen5(unsigned value) {
  return static_cast<std::uint8_t>((value << 3) | (value >> 2));
}

}  // namespace Rivo::PixelRows
