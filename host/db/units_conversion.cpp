#include "hostapi/db/units_conversion.h"

#include <array>
#include <cstddef>

namespace {

// Metres in one unit of each INSUNITS code; 0 (unitless) converts to nothing.
constexpr std::array<double, 21> kMetres = {
    0.0,                    // unitless
    0.0254,                 // inches
    0.3048,                 // feet
    1609.344,               // miles
    0.001,                  // millimetres
    0.01,                   // centimetres
    1.0,                    // metres
    1000.0,                 // kilometres
    0.0254e-6,              // microinches
    0.0254e-3,              // mils
    0.9144,                 // yards
    1e-10,                  // angstroms
    1e-9,                   // nanometres
    1e-6,                   // microns
    0.1,                    // decimetres
    10.0,                   // dekametres
    100.0,                  // hectometres
    1e9,                    // gigametres
    1.495978707e11,         // astronomical units
    9.4607304725808e15,     // light years
    3.0856775814913673e16,  // parsecs
};

bool known(int units) {
  return units >= 1 && units < int(kMetres.size());
}

}  // namespace

Korb::ErrorStatus nydbGetUnitsConversion(int fromUnits, int toUnits, double& factor) {
  if (!known(fromUnits) || !known(toUnits)) return Korb::eInvalidInput;
  factor = kMetres[std::size_t(fromUnits)] / kMetres[std::size_t(toUnits)];
  return Korb::eOk;
}
