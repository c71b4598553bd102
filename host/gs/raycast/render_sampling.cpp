/*
 * Picks the sample grid for a preset and places samples by hashing alone, with no random state
 * kept between calls.
 */
#include "host/gs/raycast/render_sampling.h"

#include <algorithm>

namespace Korb::Render {
namespace {

// A 32-bit integer hash with good avalanche (a murmur-style finaliser).
uint32_t mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

float unitFloat(uint32_t h) {
  // A float holds 24 bits exactly, so the result never rounds up to 1.
  return float(h >> 8) * (1.0f / 16777216.0f);
}

}  // namespace

int sampleGridSideForLevel(int level) {
  return std::clamp(1 + (std::max(level, 1) - 1) / 3, 1, kMaxSampleGridSide);
}

int sampleGridSideForMinutes(int minutes) {
  if (minutes <= 10) return 4;
  if (minutes <= 60) return 6;
  return kMaxSampleGridSide;
}

SampleOffset sampleOffset(uint32_t seed, int x, int y, int i, int j, int gridSide) {
  if (gridSide <= 1) return {};
  uint32_t h = mix(seed ^ 0x9e3779b9u);
  h = mix(h ^ uint32_t(x));
  h = mix(h ^ uint32_t(y) * 0x85ebca6bu);
  // Distinct for each sample, since i and j stay below 8: (2, 3) gives 19.
  h = mix(h ^ uint32_t(i * kMaxSampleGridSide + j));
  const float jx = unitFloat(h);
  const float jy = unitFloat(mix(h ^ 0x68e31da4u));
  const float cell = 1.0f / float(gridSide);
  // With side 4, i = 2 and jx = 0.5, x is 0.625.
  return {(float(i) + jx) * cell, (float(j) + jy) * cell};
}

}  // namespace Korb::Render
