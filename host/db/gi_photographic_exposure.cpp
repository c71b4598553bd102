/*
 * Keeps the brightness and white point of a photographic exposure within fixed ranges, and turns
 * exposure stops into brightness at ten per stop.
 */
#include "hostapi/db/gi_photographic_exposure.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kBrightnessPerStop = 10.0;

}  // namespace

Korb::ErrorStatus NyGiPhotographicExposureParameters::setBrightness(double brightness) {
  // Negated range test, so NaN is refused too; the old value then stays.
  if (!(brightness >= 0 && brightness <= 200)) return Korb::eInvalidInput;
  brightness_ = brightness;
  return Korb::eOk;
}

Korb::ErrorStatus NyGiPhotographicExposureParameters::setWhitePoint(double kelvin) {
  if (!(kelvin >= 1000 && kelvin <= 40000)) return Korb::eInvalidInput;
  whitePoint_ = kelvin;
  return Korb::eOk;
}

double NyGiPhotographicExposureParameters::convertExposureToBrightness(double exposure) {
  // std::clamp would pass NaN through.
  if (std::isnan(exposure)) return kNeutralBrightness;
  return std::clamp(kNeutralBrightness + kBrightnessPerStop * exposure, 0.0, 200.0);
}
