#pragma once
// Gradient noise after Perlin's improved noise (2002): a fixed permutation, the twelve edge
// gradients of a cube and the quintic fade; its fractal sum and turbulence. Values of perlinNoise
// lie in about -1 to 1; the same point always gives the same value.
#include "host/gs/raycast/render_math.h"

namespace Korb::Render {

float perlinNoise(Vec3 p);
// Sum of `octaves` noises, each of double frequency and half amplitude, scaled into -1 to 1.
float fractalNoise(Vec3 p, int octaves);
// The same with each noise's absolute value, 0 to 1.
float turbulence(Vec3 p, int octaves);

}  // namespace Korb::Render
