// Photometric conversions; the rules are written down with their declarations.
#include "hostapi/scene/lighting_util.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/units_conversion.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/scene/light.h"

namespace {

constexpr int kInches = 1;
constexpr int kMetres = 6;
constexpr double kLuxPerFootCandle = 10.763910416709722;  // 1 lm/ft² in lm/m²

// With American lighting units (LIGHTINGUNITS 1) illuminance is given in foot-candles.
double luxPerIlluminanceUnit() {
  // Asked anew on each call, so a changed setting takes effect at the next conversion. If the
  // variable cannot be read or holds no short, the factor is 1 and values count as lux.
  NyVariableValue units;
  if (nyedGetVarValue(L"LIGHTINGUNITS", units) != RTNORM) return 1;
  const short* value = std::get_if<short>(&units);
  return value != nullptr && *value == 1 ? kLuxPerFootCandle : 1;
}

// The solid angle a light shines into, in steradians; 0 for a distant light.
double solidAngleOf(const NyDbLight& light) {
  switch (light.lightType()) {
    case NyDbLight::kDistantLight:
      return 0;
    case NyDbLight::kSpotLight: {
      // The mean of the two cone angles, halved. With a hotspot of 40 and a falloff of 60 degrees
      // the half angle is 25 degrees, which gives about 0.589 steradians.
      const double halfAngle = (light.hotspotAngle() + light.falloffAngle()) / 4;
      return 2 * std::numbers::pi * (1 - std::cos(halfAngle));
    }
    default:
      return 4 * std::numbers::pi;
  }
}

// The intensity in candela from a value given by `method`; NaN when it cannot be had.
double toCandela(const NyDbLight& light, int method, double value, double distance) {
  switch (method) {
    case NyDbLight::kPeakIntensity:
      return value;
    case NyDbLight::kFlux: {
      const double solidAngle = solidAngleOf(light);
      return solidAngle > 0 ? value / solidAngle : NAN;
    }
    case NyDbLight::kIlluminance:
      // Inverse square law: 100 lux at a distance of 2 comes from 400 candela. Without a positive
      // distance there is no answer.
      return distance > 0 ? value * luxPerIlluminanceUnit() * distance * distance : NAN;
  }
  return NAN;
}

double fromCandela(const NyDbLight& light, int method, double candela, double distance) {
  switch (method) {
    case NyDbLight::kPeakIntensity:
      return candela;
    case NyDbLight::kFlux: {
      const double solidAngle = solidAngleOf(light);
      return solidAngle > 0 ? candela * solidAngle : NAN;
    }
    case NyDbLight::kIlluminance:
      return distance > 0 ? candela / (distance * distance) / luxPerIlluminanceUnit() : NAN;
  }
  return NAN;
}

}  // namespace

double LightingUtil::ConvertIntensity(const NyDbLight* light, int fromMethod, int toMethod, double intensity,
                                      double distance) {
  if (light == nullptr || fromMethod == toMethod || !std::isfinite(intensity)) return intensity;
  if (light->lightType() == NyDbLight::kDistantLight) return intensity;
  // Candela is the middle step between any two methods. Where either half gives NaN, as for
  // illuminance at distance 0, the intensity comes back unchanged, so the caller cannot tell from
  // the result that nothing was converted.
  const double candela = toCandela(*light, fromMethod, intensity, distance);
  const double converted = std::isfinite(candela) ? fromCandela(*light, toMethod, candela, distance) : NAN;
  return std::isfinite(converted) ? converted : intensity;
}

double LightingUtil::metresPerUnit(int insunits) {
  double factor = 0;
  // Units without a usable conversion to metres are treated as inches, 0.0254 metres each.
  if (nydbGetUnitsConversion(insunits, kMetres, factor) == Korb::eOk && factor > 0) return factor;
  nydbGetUnitsConversion(kInches, kMetres, factor);
  return factor;
}

double LightingUtil::getUnitFactor(bool toStored) {
  const NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  const double metres = metresPerUnit(database != nullptr ? database->insunits() : kInches);
  // For a drawing in millimetres this is 0.001 towards the stored value and 1000 back. With no
  // working database, inches are assumed.
  return toStored ? metres : 1 / metres;
}
