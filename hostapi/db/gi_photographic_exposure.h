#pragma once
// The photographic tone operator of a view: the brightness the render's light is scaled to and the
// white point (the colour temperature that shows as white). Defaults leave a render as it is.
//
// Brightness runs from 0 to 200, 65 being the neutral point; one stop of exposure is 10 units:
// brightness = 65 + 10 * exposure, and the renderer scales light by 2^((brightness - 65) / 10).
#include "hostapi/korb_api.h"
#include "hostapi/status.h"

class KORB_API NyGiPhotographicExposureParameters {
 public:
  static constexpr double kNeutralBrightness = 65.0;
  static constexpr double kDefaultWhitePoint = 6500.0;

  double brightness() const { return brightness_; }
  // eInvalidInput outside 0 to 200.
  Korb::ErrorStatus setBrightness(double brightness);
  // Kelvin; eInvalidInput outside 1000 to 40000.
  double whitePoint() const { return whitePoint_; }
  Korb::ErrorStatus setWhitePoint(double kelvin);

  // The brightness of an exposure in stops (positive brighter), kept within 0 to 200.
  static double convertExposureToBrightness(double exposure);

  bool operator==(const NyGiPhotographicExposureParameters&) const = default;

 private:
  double brightness_ = kNeutralBrightness;
  double whitePoint_ = kDefaultWhitePoint;
};
