#include "host/gs/raycast/sky_model.h"

#include <algorithm>
#include <cmath>

namespace Korb::Render {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180;
// The luminance (kcd/m2) that the exposure maps to 1 - 1/e of white: a clear sky's zenith shows as a
// mid blue, a hazy one near white, and nothing clips hard.
constexpr double kSkyExposureKey = 20;
constexpr double kTwilight = 6 * kDegree;        // the sun this far below the horizon leaves only the night
constexpr double kSunRadius = 0.2666 * kDegree;  // the sun's true angular radius
constexpr double kDiskBrightness = 4;            // the disk at intensity 1 is far brighter than white
constexpr double kGlowBrightness = 0.5;
constexpr double kGlowWidth = 3 * kDegree;

double smoothstep(double edge0, double edge1, double t) {
  if (!(edge1 > edge0)) return t < edge0 ? 0 : 1;
  const double s = std::clamp((t - edge0) / (edge1 - edge0), 0.0, 1.0);
  return s * s * (3 - 2 * s);
}

Vec3 mix(Vec3 a, Vec3 b, double t) {
  return a + (b - a) * float(t);
}

double angleBetween(Vec3d a, Vec3d b) {
  return std::acos(std::clamp(dot(a, b), -1.0, 1.0));
}

// [T^2 T 1] M [theta^3 theta^2 theta 1]^T, the model's zenith chromaticity.
double zenithChromaticity(const double (&m)[3][4], double turbidity, double sunTheta) {
  const double thetas[4] = {sunTheta * sunTheta * sunTheta, sunTheta * sunTheta, sunTheta, 1};
  const double turbidities[3] = {turbidity * turbidity, turbidity, 1};
  double sum = 0;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) sum += turbidities[row] * m[row][column] * thetas[column];
  }
  return sum;
}

// CIE xyY to linear sRGB (D65), the luminance already exposed.
Vec3 linearOfXyY(double x, double y, double luminance) {
  if (!(y > 1e-6)) return {};
  const double bigX = x / y * luminance, bigZ = (1 - x - y) / y * luminance;
  return Vec3{float(3.2406 * bigX - 1.5372 * luminance - 0.4986 * bigZ),
              float(-0.9689 * bigX + 1.8758 * luminance + 0.0415 * bigZ),
              float(0.0557 * bigX - 0.2040 * luminance + 1.0570 * bigZ)};
}

Vec3 nonNegative(Vec3 c) {
  return {std::max(c.x, 0.0f), std::max(c.y, 0.0f), std::max(c.z, 0.0f)};
}

// The model's sky along a unit direction at or above the horizon, exposed.
Vec3 modelSky(const PreparedSky& sky, Vec3d direction) {
  const double theta = std::acos(std::clamp(direction.z, 0.0, 1.0));
  const double gamma = angleBetween(direction, sky.towardsSun);
  const double luminance = sky.zenith * perezDistribution(sky.luminance, theta, gamma);
  const double x = sky.zenithChromaX * perezDistribution(sky.x, theta, gamma);
  const double y = sky.zenithChromaY * perezDistribution(sky.y, theta, gamma);
  const double exposed = 1 - std::exp(-std::max(luminance, 0.0) * sky.parameters.intensity / kSkyExposureKey);
  return nonNegative(linearOfXyY(x, y, exposed));
}

// The sun's disk (soft at its rim) and the glow round it.
Vec3 sunLight(const PreparedSky& sky, Vec3d direction) {
  const SkyParameters& p = sky.parameters;
  const double gamma = angleBetween(direction, sky.towardsSun);
  const double rim = sky.diskRadius * 0.1;
  const double disk =
      p.diskIntensity * kDiskBrightness * (1 - smoothstep(sky.diskRadius - rim, sky.diskRadius, gamma));
  const double glow =
      p.glowIntensity * kGlowBrightness * std::exp(-std::max(gamma - sky.diskRadius, 0.0) / kGlowWidth);
  return p.sunColour * float(disk + glow);
}

}  // namespace

double turbidityOfHaze(double haze) {
  return 2 + std::clamp(haze, 0.0, 15.0) * 8 / 15;
}

PerezCoefficients perezLuminanceCoefficients(double t) {
  return {0.1787 * t - 1.4630, -0.3554 * t + 0.4275, -0.0227 * t + 5.3251, 0.1206 * t - 2.5771,
          -0.0670 * t + 0.3703};
}

PerezCoefficients perezXCoefficients(double t) {
  return {-0.0193 * t - 0.2592, -0.0665 * t + 0.0008, -0.0004 * t + 0.2125, -0.0641 * t - 0.8989,
          -0.0033 * t + 0.0452};
}

PerezCoefficients perezYCoefficients(double t) {
  return {-0.0167 * t - 0.2608, -0.0950 * t + 0.0092, -0.0079 * t + 0.2102, -0.0441 * t - 1.6537,
          -0.0109 * t + 0.0529};
}

double perezDistribution(const PerezCoefficients& k, double theta, double gamma) {
  // At the horizon cos theta reaches 0, where e^(B / cos theta) with B < 0 goes to 0.
  const double cosTheta = std::max(std::cos(theta), 1e-4);
  const double cosGamma = std::cos(gamma);
  return (1 + k.a * std::exp(k.b / cosTheta)) * (1 + k.c * std::exp(k.d * gamma) + k.e * cosGamma * cosGamma);
}

double zenithLuminance(double turbidity, double sunTheta) {
  const double chi = (4.0 / 9.0 - turbidity / 120) * (kPi - 2 * sunTheta);
  return (4.0453 * turbidity - 4.9710) * std::tan(chi) - 0.2155 * turbidity + 2.4192;
}

double zenithX(double turbidity, double sunTheta) {
  static constexpr double m[3][4] = {{0.00166, -0.00375, 0.00209, 0},
                                     {-0.02903, 0.06377, -0.03202, 0.00394},
                                     {0.11693, -0.21196, 0.06052, 0.25886}};
  return zenithChromaticity(m, turbidity, sunTheta);
}

double zenithY(double turbidity, double sunTheta) {
  static constexpr double m[3][4] = {{0.00275, -0.00610, 0.00317, 0},
                                     {-0.04214, 0.08970, -0.04153, 0.00516},
                                     {0.15346, -0.26756, 0.06670, 0.26688}};
  return zenithChromaticity(m, turbidity, sunTheta);
}

SkyXyY daylightSky(double turbidity, double sunTheta, double theta, double gamma) {
  const auto relative = [&](const PerezCoefficients& k) {
    return perezDistribution(k, theta, gamma) / perezDistribution(k, 0, sunTheta);
  };
  return {zenithX(turbidity, sunTheta) * relative(perezXCoefficients(turbidity)),
          zenithY(turbidity, sunTheta) * relative(perezYCoefficients(turbidity)),
          zenithLuminance(turbidity, sunTheta) * relative(perezLuminanceCoefficients(turbidity))};
}

PreparedSky prepareSky(const SkyParameters& parameters) {
  PreparedSky sky;
  sky.parameters = parameters;
  sky.turbidity = turbidityOfHaze(parameters.haze);
  Vec3d sun = isFinite(parameters.towardsSun) && length(parameters.towardsSun) > 1e-12
                  ? normalized(parameters.towardsSun)
                  : Vec3d{0, 0, 1};
  const double altitude = std::asin(std::clamp(sun.z, -1.0, 1.0));
  sky.daylight = smoothstep(-kTwilight, 0, altitude);
  // Below the horizon the model has no sky of its own: the sun's light fades from its sky at sunset.
  if (sun.z < 0)
    sun = length(Vec3d{sun.x, sun.y, 0}) > 1e-12 ? normalized(Vec3d{sun.x, sun.y, 0}) : Vec3d{1, 0, 0};
  sky.towardsSun = sun;
  const double sunTheta = std::acos(std::clamp(sun.z, 0.0, 1.0));
  const double t = sky.turbidity;
  sky.luminance = perezLuminanceCoefficients(t);
  sky.x = perezXCoefficients(t);
  sky.y = perezYCoefficients(t);
  sky.zenith = zenithLuminance(t, sunTheta) / perezDistribution(sky.luminance, 0, sunTheta);
  sky.zenithChromaX = zenithX(t, sunTheta) / perezDistribution(sky.x, 0, sunTheta);
  sky.zenithChromaY = zenithY(t, sunTheta) / perezDistribution(sky.y, 0, sunTheta);
  sky.diskRadius = kSunRadius * std::max(parameters.diskScale, 0.0);
  return sky;
}

Vec3 skyColour(const PreparedSky& sky, Vec3 direction) {
  const SkyParameters& p = sky.parameters;
  const Vec3d unit = normalized(Vec3d{direction.x, direction.y, direction.z});
  const double altitude = std::asin(std::clamp(unit.z, -1.0, 1.0));
  const double horizon = p.horizonHeight * kDegree, blur = std::max(p.horizonBlur, 0.0) * kDegree;
  const double skyShare = smoothstep(horizon - blur / 2, horizon + blur / 2, altitude);
  Vec3 day = p.groundColour;
  if (skyShare > 0) {
    const Vec3d above = unit.z >= 0 ? unit : normalized(Vec3d{unit.x, unit.y, 0});
    day = mix(p.groundColour, modelSky(sky, above) + sunLight(sky, unit), skyShare);
  }
  return mix(p.nightColour, day, sky.daylight);
}

Vec3 skyAmbient(const PreparedSky& sky) {
  // A cosine-weighted grid over the upper half: equal steps of sin^2(altitude from the zenith) make
  // every cell carry the same weight.
  constexpr int kRings = 12, kSectors = 24;
  Vec3 sum;
  for (int ring = 0; ring < kRings; ++ring) {
    const double sinTheta = std::sqrt((ring + 0.5) / kRings);
    const double cosTheta = std::sqrt(1 - sinTheta * sinTheta);
    for (int sector = 0; sector < kSectors; ++sector) {
      const double phi = 2 * kPi * (sector + 0.5) / kSectors;
      sum += modelSky(sky, {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta});
    }
  }
  const Vec3 day = sum * (1.0f / float(kRings * kSectors));
  return mix(sky.parameters.nightColour, day, sky.daylight);
}

}  // namespace Korb::Render
