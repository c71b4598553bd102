/*
 * Provides vectors in two precisions, a ray and a growing box as plain values with inline
 * functions and no shared state. The single and double vectors mirror each other in their basic
 * arithmetic, and toFloat is the one crossing between them, from double to single.
 */
#pragma once
// The small vector algebra of the renderer. Single precision inside the renderer (geometry is stored
// relative to the scene's centre, so large drawing coordinates keep their precision); double
// precision at its input.
#include <algorithm>
#include <cmath>

namespace Korb::Render {

struct Vec3 {
  float x = 0, y = 0, z = 0;

  // The axis is not range-checked: anything other than 0 or 1 means z, here and in the writable
  // form below.
  float operator[](int axis) const { return axis == 0 ? x : (axis == 1 ? y : z); }
  float& operator[](int axis) { return axis == 0 ? x : (axis == 1 ? y : z); }
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator-(Vec3 a) {
  return {-a.x, -a.y, -a.z};
}
inline Vec3 operator*(Vec3 a, float s) {
  return {a.x * s, a.y * s, a.z * s};
}
inline Vec3 operator*(float s, Vec3 a) {
  return a * s;
}
// Channel by channel, as for filtering one colour by another; dot() is the scalar product.
inline Vec3 operator*(Vec3 a, Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline Vec3& operator+=(Vec3& a, Vec3 b) {
  return a = a + b;
}
inline Vec3& operator*=(Vec3& a, float s) {
  return a = a * s;
}

inline float dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Right-handed: x cross y gives z. Swapping the arguments flips the sign.
inline Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 a) {
  return std::sqrt(dot(a, a));
}
// A zero vector comes back as it is instead of turning into NaN, so callers that need a unit
// vector must rule out zero length themselves.
inline Vec3 normalized(Vec3 a) {
  const float len = length(a);
  return len > 0 ? a * (1.0f / len) : a;
}
inline Vec3 minimum(Vec3 a, Vec3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
inline Vec3 maximum(Vec3 a, Vec3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

struct Vec3d {
  double x = 0, y = 0, z = 0;
};

inline Vec3d operator+(Vec3d a, Vec3d b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3d operator-(Vec3d a, Vec3d b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3d operator*(Vec3d a, double s) {
  return {a.x * s, a.y * s, a.z * s};
}
inline double dot(Vec3d a, Vec3d b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3d cross(Vec3d a, Vec3d b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(Vec3d a) {
  return std::sqrt(dot(a, a));
}
inline Vec3d normalized(Vec3d a) {
  const double len = length(a);
  return len > 0 ? a * (1.0 / len) : a;
}
inline bool isFinite(Vec3d a) {
  return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z);
}
// Loses digits on large coordinates, so an origin has to be subtracted before this call, not
// after.
inline Vec3 toFloat(Vec3d a) {
  return {float(a.x), float(a.y), float(a.z)};
}

// A ray; tMax bounds the search (the distance to a light for a shadow ray).
struct Ray {
  Vec3 origin;
  Vec3 direction;
  float tMin = 0;
  float tMax = INFINITY;
};

// An axis-aligned box.
struct Bounds {
  // Starts inside out, so the first point grown becomes both corners, and growing by an empty box
  // changes nothing.
  Vec3 lower{INFINITY, INFINITY, INFINITY};
  Vec3 upper{-INFINITY, -INFINITY, -INFINITY};

  void grow(Vec3 p) {
    lower = minimum(lower, p);
    upper = maximum(upper, p);
  }
  void grow(const Bounds& b) {
    lower = minimum(lower, b.lower);
    upper = maximum(upper, b.upper);
  }
  // One axis is enough to test, because grow() updates all three together.
  bool empty() const { return lower.x > upper.x; }
  Vec3 extent() const { return upper - lower; }
  // Half the surface, which compares boxes as well as the whole would: 2 x 3 x 4 gives 6 + 12 + 8
  // = 26. Without the empty check, the infinite extents would multiply to an infinite area.
  float halfArea() const {
    if (empty()) return 0;
    const Vec3 e = extent();
    return e.x * e.y + e.y * e.z + e.z * e.x;
  }
};

}  // namespace Korb::Render
