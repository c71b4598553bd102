// The colour of sunlight in photometric lighting, by the sun's altitude.
#include <algorithm>
#include <cmath>

#include "hostapi/scene/lamp_color_util.h"
#include "hostapi/scene/sun.h"

namespace {

// Temperature of the sun at or below the horizon; it rises linearly to the next constant as the
// sun climbs to kHighSunAltitude.
constexpr double kHorizonTemperature = 2000;  // kelvin
constexpr double kHighSunTemperature = 5800;
constexpr double kHighSunAltitude = 45;  // degrees

double altitudeOf(const NyGeVector3d& towardsSun) {
  const double length =
      std::sqrt(towardsSun.x * towardsSun.x + towardsSun.y * towardsSun.y + towardsSun.z * towardsSun.z);
  // A zero vector has no direction, so it counts as a sun overhead, which also avoids dividing by
  // zero below.
  if (length == 0) return 90;
  // Rounding can push the ratio slightly past 1, where asin would give NaN.
  return std::asin(std::clamp(towardsSun.z / length, -1.0, 1.0)) * 180 / M_PI;
}

}  // namespace

NyGiColorRGB NyDbSun::sunColorPhotometric(double scale) const {
  const double altitude = altitudeOf(sunDirection());
  // At 22.5 degrees the rise is 0.5, giving 2000 + 3800 * 0.5 = 3900 K; a sun below the horizon
  // stays at 0.
  const double rise = std::clamp(altitude / kHighSunAltitude, 0.0, 1.0);
  NyGiColorRGB colour;
  LampColorUtil::kelvinToRGB(kHorizonTemperature + (kHighSunTemperature - kHorizonTemperature) * rise,
                             colour);
  const double brightest = std::max({colour.red, colour.green, colour.blue});
  // The brightest channel becomes scale and the others keep their ratio to it; black stays black.
  // With scale 2, channels 1, 0.6 and 0.3 become 2, 1.2 and 0.6, then clamp to 1, 1 and 0.6.
  const double factor = brightest > 0 ? scale / brightest : 0;
  colour.red = std::clamp(colour.red * factor, 0.0, 1.0);
  colour.green = std::clamp(colour.green * factor, 0.0, 1.0);
  colour.blue = std::clamp(colour.blue * factor, 0.0, 1.0);
  return colour;
}
