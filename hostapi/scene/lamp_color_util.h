#pragma once
// The colours of lamps (scene object enabler): the fourteen preset lamps and the colour of a black
// body at a temperature, as red, green and blue fractions 0 to 1 with the brightest channel 1.
#include "hostapi/korb_api.h"
#include "hostapi/scene/sun.h"  // NyGiColorRGB

class KORB_API LampColorUtil {
 public:
  // The lowest and highest temperatures a lamp colour takes, in kelvin.
  static constexpr double kMinKelvin = 1000.0;
  static constexpr double kMaxKelvin = 20000.0;

  // A preset of NyDbLight::LampColorPreset (0 to 13); false (and white) for any other value.
  static bool presetToRGB(int preset, NyGiColorRGB& colour);
  // The temperature is held within kMinKelvin..kMaxKelvin; false (and white) when it is not finite.
  static bool kelvinToRGB(double kelvin, NyGiColorRGB& colour);
};
