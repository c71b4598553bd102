#pragma once
// Photometric conversions of the scene object enabler: a light's intensity between luminous
// intensity (candela), luminous flux (lumen) and illuminance at a distance (lux), and the factor
// between drawing units and the distance the conversions keep (metres).
#include "hostapi/korb_api.h"

class NyDbLight;

class KORB_API LightingUtil {
 public:
  // The light's intensity given by `fromMethod` (NyDbLight::PhysicalIntensityMethod: 0 candela,
  // 1 lumen, 2 lux at `distance` metres) expressed by `toMethod`. The rules, I the intensity:
  // - point and web lights shine over the whole sphere: flux = 4 pi I;
  // - spot lights over their cone, taken halfway between hotspot and falloff: flux = 2 pi (1 - cos a) I,
  //   a the half angle of that cone;
  // - illuminance = I / distance squared, straight below the light, in lux (in foot-candles while
  //   LIGHTINGUNITS is 1, the distance still in metres);
  // - distant lights have no flux and no distance: their value stays as it is.
  // A light missing, a method outside 0..2, a distance not above 0 for illuminance, or a value that
  // is not finite gives the intensity back unchanged.
  static double ConvertIntensity(const NyDbLight* light, int fromMethod, int toMethod, double intensity,
                                 double distance);
  // The working database's INSUNITS (a unitless drawing counts as inches): with `toStored`, metres
  // per drawing unit, else drawing units per metre.
  static double getUnitFactor(bool toStored);
  // The same for a drawing's INSUNITS code.
  static double metresPerUnit(int insunits);
};
