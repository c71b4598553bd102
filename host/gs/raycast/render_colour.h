#pragma once
// Colour encoding: the renderer shades in linear light and stores sRGB-encoded 8-bit values, clipping
// anything brighter than white (no further tone mapping).
#include <cstdint>

#include "host/gs/raycast/render_math.h"
#include "host/gs/raycast/render_scene.h"

namespace Korb::Render {

float srgbToLinear(float encoded);
float linearToSrgb(float linear);
// Linear 0..1 (values outside are clipped) to the nearest 8-bit sRGB value.
uint8_t linearToSrgb8(float linear);
// An 8-bit sRGB value to linear, from a table.
float srgb8ToLinear(uint8_t encoded);

// A display colour as linear RGB in a vector (x red, y green, z blue).
Vec3 linearColour(Rgb colour);

}  // namespace Korb::Render
