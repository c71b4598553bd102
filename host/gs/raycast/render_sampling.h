#pragma once
// Samples per pixel and where they fall. A render preset's quality sets a square grid of n by n
// samples a pixel:
//   by level:  n = 1 + (level - 1) / 3, from 1 to 8 (level 1 -> 1 sample, 5 -> 4, 10 -> 16, 22 and
//              above -> 64);
//   by time:   up to 10 minutes 16 samples, up to 60 minutes 36, longer 64. The ray caster does not
//              watch the clock; the time only chooses the quality.
// One sample sits in the pixel's centre; more are jittered within their cells of the grid by a hash
// of the seed, the pixel and the sample, so a render is the same whatever the threads and tile order.
#include <cstdint>

namespace Korb::Render {

inline constexpr int kMaxSampleGridSide = 8;

int sampleGridSideForLevel(int level);
int sampleGridSideForMinutes(int minutes);

// The offset of sample (i, j) of the grid within pixel (x, y), each 0 to 1.
struct SampleOffset {
  float x = 0.5f;
  float y = 0.5f;
};

SampleOffset sampleOffset(uint32_t seed, int x, int y, int i, int j, int gridSide);

}  // namespace Korb::Render
