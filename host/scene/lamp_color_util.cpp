// Lamp colours: the preset lamps by their published correlated colour temperatures (two discharge
// lamps whose light is far from any black body by their own colours), and a black body's colour.
#include "hostapi/scene/lamp_color_util.h"

#include <algorithm>
#include <cmath>

namespace {

struct Preset {
  double kelvin;  // 0: the colour below stands
  NyGiColorRGB colour;
};

// In the order of NyDbLight::LampColorPreset.
constexpr Preset kPresets[] = {
    {6504, {}},              // D65 white (the CIE daylight illuminant)
    {4200, {}},              // fluorescent
    {4100, {}},              // cool white fluorescent
    {3450, {}},              // white fluorescent
    {6500, {}},              // daylight fluorescent
    {2856, {}},              // incandescent (CIE illuminant A)
    {6000, {}},              // xenon
    {3200, {}},              // halogen
    {3350, {}},              // quartz
    {4000, {}},              // metal halide
    {0, {0.78, 0.92, 1.0}},  // mercury: the blue-green of its lines
    {3900, {}},              // phosphor mercury
    {2100, {}},              // high-pressure sodium
    {0, {1.0, 0.78, 0.0}},   // low-pressure sodium: all its light at 589 nm
};

}  // namespace

bool LampColorUtil::presetToRGB(int preset, NyGiColorRGB& colour) {
  if (preset < 0 || preset >= int(std::size(kPresets))) {
    colour = {1, 1, 1};
    return false;
  }
  const Preset& p = kPresets[preset];
  if (p.kelvin == 0) {
    colour = p.colour;
    return true;
  }
  return kelvinToRGB(p.kelvin, colour);
}

// Tanner Helland's fit (2012) of Mitchell Charity's black-body colour table to sRGB: within a few
// percent from 1000 K to 40000 K.
bool LampColorUtil::kelvinToRGB(double kelvin, NyGiColorRGB& colour) {
  if (!std::isfinite(kelvin)) {
    colour = {1, 1, 1};
    return false;
  }
  const double t = std::clamp(kelvin, kMinKelvin, kMaxKelvin) / 100;
  const auto part = [](double value) { return std::clamp(value / 255, 0.0, 1.0); };
  colour.red = t <= 66 ? 1.0 : part(329.698727446 * std::pow(t - 60, -0.1332047592));
  colour.green = t <= 66 ? part(99.4708025861 * std::log(t) - 161.1195681661)
                         : part(288.1221695283 * std::pow(t - 60, -0.0755148492));
  colour.blue = t >= 66 ? 1.0 : t <= 19 ? 0.0 : part(138.5177312231 * std::log(t - 10) - 305.0447927307);
  return true;
}
