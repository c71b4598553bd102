#pragma once
// The textures of the sample material library, drawn from formulas: running-bond bricks, square
// tiles, wooden planks, and a globe's grid of longitudes and latitudes. 8-bit RGBA, rows from the
// top; each tiles seamlessly where its material repeats it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace Korb::Examples {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// A small integer hash, so that every brick and plank gets a shade of its own, the same every run.
inline double shadeOf(int a, int b) {
  std::uint32_t h = std::uint32_t(a) * 73856093u ^ std::uint32_t(b) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return double(h % 1000) / 1000.0;
}

template <typename Colour>
Picture paint(int width, int height, Colour colour) {
  Picture picture{width, height, {}};
  picture.rgba.reserve(size_t(width) * size_t(height) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::array<double, 3> c = colour(x, y);
      for (double channel : c)
        picture.rgba.push_back(std::uint8_t(std::clamp(channel, 0.0, 1.0) * 255 + 0.5));
      picture.rgba.push_back(255);
    }
  }
  return picture;
}

// Four courses of four bricks, each course shifted by half a brick, in grey mortar.
inline Picture brickTexture() {
  constexpr int kWidth = 256, kHeight = 128, kCourse = 32, kBrick = 64, kMortar = 4;
  return paint(kWidth, kHeight, [](int x, int y) -> std::array<double, 3> {
    const int course = y / kCourse;
    const int shifted = x + (course % 2) * kBrick / 2;
    const int brick = (shifted / kBrick) % (kWidth / kBrick);
    if (y % kCourse < kMortar || shifted % kBrick < kMortar) return {0.72, 0.70, 0.66};
    const double s = 0.85 + 0.3 * shadeOf(brick, course);
    return {0.62 * s, 0.24 * s, 0.16 * s};
  });
}

// Two by two square tiles, terracotta and cream, with thin joints.
inline Picture tileTexture() {
  constexpr int kSide = 128, kTile = 64, kJoint = 2;
  return paint(kSide, kSide, [](int x, int y) -> std::array<double, 3> {
    if (x % kTile < kJoint || y % kTile < kJoint) return {0.35, 0.33, 0.30};
    const bool dark = ((x / kTile) + (y / kTile)) % 2 == 0;
    return dark ? std::array<double, 3>{0.70, 0.36, 0.22} : std::array<double, 3>{0.93, 0.88, 0.76};
  });
}

// Eight vertical planks of oak, their grain waving along them.
inline Picture plankTexture() {
  constexpr int kWidth = 256, kHeight = 256, kPlank = 32;
  return paint(kWidth, kHeight, [](int x, int y) -> std::array<double, 3> {
    const int plank = x / kPlank;
    if (x % kPlank == 0) return {0.25, 0.16, 0.08};
    const double phase = 2 * std::numbers::pi * y / kHeight;
    const double grain = 0.5 + 0.5 * std::sin((x % kPlank) * 0.9 + 3 * std::sin(phase + plank));
    const double s = 0.8 + 0.25 * shadeOf(plank, 7) + 0.12 * grain;
    return {0.60 * s, 0.42 * s, 0.24 * s};
  });
}

// A globe: blue sea under a white grid every 30 degrees, a red prime meridian at u = 0 and a yellow
// northern polar cap, so that a sphere's mapping shows which way it turns.
inline Picture globeTexture() {
  constexpr int kWidth = 256, kHeight = 128;
  return paint(kWidth, kHeight, [](int x, int y) -> std::array<double, 3> {
    const double longitude = 360.0 * (x + 0.5) / kWidth;
    const double latitude = 90.0 - 180.0 * (y + 0.5) / kHeight;
    if (longitude < 4 || longitude > 356) return {0.85, 0.10, 0.10};
    if (latitude > 60) return {0.95, 0.85, 0.20};
    if (std::fmod(longitude, 30.0) < 2 || std::fmod(latitude + 90.0, 30.0) < 2) return {0.95, 0.95, 0.95};
    return {0.10, 0.30, 0.65};
  });
}

}  // namespace Korb::Examples
