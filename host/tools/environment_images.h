#pragma once
// The host's image-based-lighting environments, drawn from formulas as radiance round a point on the
// ground: a clear noon sky over grass, a low evening sun, an overcast sky (the CIE standard overcast
// sky, luminance (1 + 2 sin elevation) / 3 of the zenith's) and a studio with two soft lights.
// Values are linear radiance; a white surface under the open sky shows about 0.6 to 0.8.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/gs/raycast/render_environment.h"
#include "host/img/rgbe_file.h"

namespace Korb::Tools {

struct Radiance {
  double r, g, b;
};

inline Radiance operator+(Radiance a, Radiance b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Radiance operator*(Radiance a, double s) {
  return {a.r * s, a.g * s, a.b * s};
}
inline Radiance mixOf(Radiance a, Radiance b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return a * (1 - t) + b * t;
}

constexpr double kDegree = 3.14159265358979323846 / 180;

struct Look {
  double elevation;  // radians above the horizon
  double azimuth;    // radians counter-clockwise from +X
  Render::Vec3d direction;
};

inline Render::Vec3d towards(double azimuthDegrees, double elevationDegrees) {
  const double a = azimuthDegrees * kDegree, e = elevationDegrees * kDegree;
  return {std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)};
}

inline double angleBetween(const Render::Vec3d& a, const Render::Vec3d& b) {
  return std::acos(std::clamp(dot(a, b), -1.0, 1.0));
}

// 1 inside the angle, 0 beyond the angle plus the blur, smooth between.
inline double softDisc(double angle, double radius, double blur) {
  const double t = std::clamp((radius + blur - angle) / blur, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// The sky, the sun and the ground of a day: the sky from the horizon's colour to the zenith's, a
// glow round the sun, its disc (wider than the true sun, so a picture of this size resolves it) and
// below the horizon the ground, lit by the sun and the sky.
struct DaySky {
  Radiance zenith, horizon, glow, sun, ground;
  Render::Vec3d towardsSun;
  double glowWidth;  // radians
};

inline Radiance daySkyAt(const DaySky& sky, const Look& look) {
  const double sunAngle = angleBetween(look.direction, sky.towardsSun);
  if (look.elevation < 0) {
    const Radiance haze = mixOf(sky.horizon, sky.ground, -look.elevation / (2 * kDegree));
    return mixOf(haze, sky.ground, -look.elevation / (4 * kDegree));
  }
  const double up = std::pow(1 - look.elevation / (90 * kDegree), 3);
  Radiance colour = mixOf(sky.zenith, sky.horizon, up);
  colour = colour + sky.glow * std::exp(-sunAngle / sky.glowWidth);
  return colour + sky.sun * softDisc(sunAngle, 1.5 * kDegree, 0.5 * kDegree);
}

inline Radiance clearNoon(const Look& look) {
  const DaySky sky{{0.16, 0.28, 0.62},
                   {0.62, 0.72, 0.86},
                   {0.55, 0.50, 0.42},
                   {1150, 1100, 1000},
                   {0.10, 0.20, 0.05},
                   towards(135, 65),
                   0.25};
  return daySkyAt(sky, look);
}

inline Radiance eveningSun(const Look& look) {
  const Render::Vec3d sun = towards(250, 6);
  // Warm round the sun, deep blue overhead and a cool dusk opposite.
  const double facing =
      (1 + dot(Render::Vec3d{look.direction.x, look.direction.y, 0}, Render::Vec3d{sun.x, sun.y, 0})) / 2;
  const DaySky sky{{0.06, 0.09, 0.24},
                   mixOf({0.22, 0.20, 0.30}, {0.85, 0.50, 0.26}, facing),
                   {0.9, 0.45, 0.18},
                   {1250, 650, 260},
                   {0.05, 0.045, 0.035},
                   sun,
                   0.30};
  return daySkyAt(sky, look);
}

inline Radiance overcast(const Look& look) {
  if (look.elevation < 0)
    return mixOf({0.30, 0.31, 0.32}, {0.12, 0.12, 0.11}, -look.elevation / (3 * kDegree));
  const double luminance = 0.9 * (1 + 2 * std::sin(look.elevation)) / 3;
  return Radiance{0.96, 0.98, 1.04} * luminance;
}

// A dark room with a light grey floor, lit by a warm soft box at the front left and a cooler,
// smaller one behind on the right.
inline Radiance studio(const Look& look) {
  const Radiance wall{0.03, 0.03, 0.032};
  if (look.elevation < 0) return mixOf(wall, {0.09, 0.09, 0.09}, -look.elevation / (10 * kDegree));
  const double key = softDisc(angleBetween(look.direction, towards(45, 35)), 16 * kDegree, 4 * kDegree);
  const double fill = softDisc(angleBetween(look.direction, towards(210, 45)), 10 * kDegree, 4 * kDegree);
  return wall + Radiance{5.0, 4.7, 4.2} * key + Radiance{2.6, 2.9, 3.3} * fill;
}

struct EnvironmentImage {
  const char* fileName;
  Radiance (*radianceAt)(const Look&);
};

inline const std::vector<EnvironmentImage>& environmentImages() {
  static const std::vector<EnvironmentImage> images = {{"clear-noon.hdr", clearNoon},
                                                       {"evening-sun.hdr", eveningSun},
                                                       {"overcast.hdr", overcast},
                                                       {"studio.hdr", studio}};
  return images;
}

// The picture of an environment, each pixel the radiance at its centre.
inline Img::HdrImage drawEnvironment(const EnvironmentImage& environment, int width, int height) {
  Img::HdrImage image;
  image.width = width;
  image.height = height;
  image.rgb.resize(size_t(width) * size_t(height) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Render::Vec3d d = Render::environmentDirection((x + 0.5) / width, (y + 0.5) / height);
      const Look look{std::asin(std::clamp(d.z, -1.0, 1.0)), std::atan2(d.y, d.x), d};
      const Radiance r = environment.radianceAt(look);
      float* p = image.pixel(x, y);
      p[0] = float(r.r);
      p[1] = float(r.g);
      p[2] = float(r.b);
    }
  }
  return image;
}

}  // namespace Korb::Tools
