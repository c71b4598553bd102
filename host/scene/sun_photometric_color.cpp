// The colour of sunlight in photometric lighting, by the sun's altitude.
#include <algorithm>
#include <cmath>

#include "hostapi/scene/sun.h"

namespace {

constexpr double kHorizonTemperature = 2000;  // kelvin
constexpr double kHighSunTemperature = 5800;
constexpr double kHighSunAltitude = 45;  // degrees

double altitudeOf(const NyGeVector3d& towardsSun) {
  const double length =
      std::sqrt(towardsSun.x * towardsSun.x + towardsSun.y * towardsSun.y + towardsSun.z * towardsSun.z);
  if (length == 0) return 90;
  return std::asin(std::clamp(towardsSun.z / length, -1.0, 1.0)) * 180 / M_PI;
}

// A black body's colour in sRGB terms, by the well-known fit of Tanner Helland to the CIE 1964 data
// (within a few percent from 1000 K to 40000 K); parts from 0 to 1.
NyGiColorRGB blackBodyColor(double kelvin) {
  const double t = kelvin / 100;
  const auto part = [](double value) { return std::clamp(value / 255, 0.0, 1.0); };
  NyGiColorRGB colour;
  colour.red = t <= 66 ? 1.0 : part(329.698727446 * std::pow(t - 60, -0.1332047592));
  colour.green = t <= 66 ? part(99.4708025861 * std::log(t) - 161.1195681661)
                         : part(288.1221695283 * std::pow(t - 60, -0.0755148492));
  colour.blue = t >= 66 ? 1.0 : t <= 19 ? 0.0 : part(138.5177312231 * std::log(t - 10) - 305.0447927307);
  return colour;
}

}  // namespace

NyGiColorRGB NyDbSun::sunColorPhotometric(double scale) const {
  const double altitude = altitudeOf(sunDirection());
  const double rise = std::clamp(altitude / kHighSunAltitude, 0.0, 1.0);
  NyGiColorRGB colour =
      blackBodyColor(kHorizonTemperature + (kHighSunTemperature - kHorizonTemperature) * rise);
  const double brightest = std::max({colour.red, colour.green, colour.blue});
  const double factor = brightest > 0 ? scale / brightest : 0;
  colour.red = std::clamp(colour.red * factor, 0.0, 1.0);
  colour.green = std::clamp(colour.green * factor, 0.0, 1.0);
  colour.blue = std::clamp(colour.blue * factor, 0.0, 1.0);
  return colour;
}
