/*
 * Gives the factor that turns a length in a material's unit into the working drawing's unit, by
 * way of metres.
 */
#include "exchange/texture_units.h"

#include <array>

#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"

namespace {

// Metres per unit, by unit code as INSUNITS numbers them.
constexpr std::array<double, 21> kMetresPerUnit = {
    0.0,     0.0254, 0.3048, 1609.344, 0.001, 0.01,  1.0,   1000.0,       2.54e-8, 2.54e-5, 0.9144,
    1.0e-10, 1.0e-9, 1.0e-6, 0.1,      10.0,  100.0, 1.0e9, 1.4959787e11, 0.3048,  0.0};

// 0 for a code without a length.
double metresPerUnit(std::int32_t code) {
  // The upper bound is the table's size, so codes 0 to 20 are looked up.
  if (code < 0 || code >= static_cast<std::int32_t>(kMetresPerUnit.size())) return 0.0;
  return kMetresPerUnit[static_cast<std::size_t>(code)];
}

}  // namespace

double unitsRatioToDrawing(std::int32_t unitCode) {
  const NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  if (!database) return 1.0;
  const double drawing = metresPerUnit(database->insunits());
  const double material = metresPerUnit(unitCode);
  if (drawing == 0.0 || material == 0.0) return 1.0;
  // A material in inches (code 1) and a drawing in millimetres (code 4) give 0.0254 / 0.001, about
  // 25.4.
  return material / drawing;
}
