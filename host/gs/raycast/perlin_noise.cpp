/*
 * Gives each point of space a repeatable noise value and sums such values over octaves.
 * perlinNoise finds the unit cell round the point, hashes its eight corners through the
 * permutation table and blends the corners' gradient values by the faded offsets. fractalNoise and
 * turbulence call it once per octave and differ in adding the value as it is or without its sign.
 * The table is built at the first call and only read afterwards.
 */
#include "host/gs/raycast/perlin_noise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace Korb::Render {
namespace {

// 0 to 255 shuffled once by Fisher and Yates over a SplitMix64 sequence of a fixed seed, repeated
// so that lookups need no wrap.
std::array<int, 512> makePermutation() {
  std::array<int, 512> p{};
  for (int i = 0; i < 256; ++i) p[size_t(i)] = i;
  std::uint64_t state = 0x4B4F5242u;  // "KORB"
  const auto next = [&state] {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  };
  // The partner comes from 0 to i, i itself included, so the table stays a permutation whatever
  // numbers are drawn.
  for (int i = 255; i > 0; --i) std::swap(p[size_t(i)], p[size_t(next() % std::uint64_t(i + 1))]);
  for (int i = 0; i < 256; ++i) p[size_t(i + 256)] = p[size_t(i)];
  return p;
}

const std::array<int, 512>& permutation() {
  static const std::array<int, 512> p = makePermutation();
  return p;
}

float fade(float t) {
  // Slope and curvature are zero at 0 and 1, so neighbouring cells join without a crease.
  return t * t * t * (t * (t * 6 - 15) + 10);
}

float lerp(float t, float a, float b) {
  return a + t * (b - a);
}

float gradient(int hash, float x, float y, float z) {
  const int h = hash & 15;
  const float u = h < 8 ? x : y;
  const float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
  return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

}  // namespace

float perlinNoise(Vec3 p) {
  const std::array<int, 512>& perm = permutation();
  const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
  // The mask wraps negative cells too (-1 becomes 255), so the noise repeats every 256 units along
  // each axis.
  const int X = int(fx) & 255, Y = int(fy) & 255, Z = int(fz) & 255;
  const float x = p.x - fx, y = p.y - fy, z = p.z - fz;
  const float u = fade(x), v = fade(y), w = fade(z);
  const auto at = [&](int i) { return perm[size_t(i)]; };
  // Table values and masked cells are at most 255, so the largest index, 255 + 255 + 1 = 511, is
  // still inside the 512 entries.
  const int A = at(X) + Y, AA = at(A) + Z, AB = at(A + 1) + Z;
  const int B = at(X + 1) + Y, BA = at(B) + Z, BB = at(B + 1) + Z;
  return lerp(
      w,
      lerp(v, lerp(u, gradient(at(AA), x, y, z), gradient(at(BA), x - 1, y, z)),
           lerp(u, gradient(at(AB), x, y - 1, z), gradient(at(BB), x - 1, y - 1, z))),
      lerp(v, lerp(u, gradient(at(AA + 1), x, y, z - 1), gradient(at(BA + 1), x - 1, y, z - 1)),
           lerp(u, gradient(at(AB + 1), x, y - 1, z - 1), gradient(at(BB + 1), x - 1, y - 1, z - 1))));
}

float fractalNoise(Vec3 p, int octaves) {
  float sum = 0, amplitude = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += perlinNoise(p) * amplitude;
    total += amplitude;
    amplitude *= 0.5f;
    p = p * 2.0f;
  }
  // Dividing by the summed amplitudes, 1.75 for three octaves, keeps the range of a single noise;
  // no octaves give 0.
  return total > 0 ? sum / total : 0;
}

float turbulence(Vec3 p, int octaves) {
  float sum = 0, amplitude = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += std::abs(perlinNoise(p)) * amplitude;
    total += amplitude;
    amplitude *= 0.5f;
    p = p * 2.0f;
  }
  return total > 0 ? sum / total : 0;
}

}  // namespace Korb::Render
