/*
 * Decides from the drawing's lighting and insertion units whether a render may go on.
 * checkRenderUnits reads both variables and stops if either is unreadable. Photometric lighting in
 * a unitless drawing goes to settleInsertionUnits, which can refuse the render; generic lighting
 * with real light sources only brings up a notice. Neither dialog appears when the host allows no
 * modal UI, and the render then continues.
 */
#include "render/render_unit_check.h"

#include <optional>
#include <vector>

#include "hostapi/db/open_object.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/modal_ui.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/drawable_type.h"
#include "hostapi/scene/light.h"
#include "hostapi/scene/light_service.h"
#include "render/render_task_dialogs.h"

namespace {

constexpr short kInsunitsUnitless = 0;
constexpr short kInsunitsInches = 1;
constexpr short kInsunitsMeters = 6;
constexpr int kLightingUnitsGeneric = 0;
constexpr int kLightingUnitsAmerican = 1;

// The host may hold the value as short, int or double; a double is cut toward zero (6.9 gives 6),
// and any other type gives none.
std::optional<int> readIntegerVariable(const wchar_t* name) {
  NyVariableValue value;
  if (nyedGetVarValue(name, value) != RTNORM) {
    return std::nullopt;
  }
  if (const auto* s = std::get_if<short>(&value)) return *s;
  if (const auto* i = std::get_if<int>(&value)) return *i;
  if (const auto* d = std::get_if<double>(&value)) return static_cast<int>(*d);
  return std::nullopt;
}

bool isLightSource(int drawableType) {
  return drawableType == kGiSpotLight || drawableType == kGiPointLight || drawableType == kGiDistantLight ||
         drawableType == kGiWebLight;
}

// Photometric lights in a drawing without units: asks to set them.
bool settleInsertionUnits(int lightingUnits) {
  if (!nyedHostAllowsModalUi()) {
    return true;
  }
  // Only button 2 refuses. Every other answer, kTaskDialogNotShown included, goes on to set the
  // units: LIGHTINGUNITS 1 sets INSUNITS to 1, and 2 sets it to 6.
  if (showRenderTaskDialog(kTaskDialogRenderScaleSettings, nullptr) == kTaskDialogButton2) {
    return false;
  }
  const short units = lightingUnits == kLightingUnitsAmerican ? kInsunitsInches : kInsunitsMeters;
  return nyedSetVarValue(L"INSUNITS", units) == RTNORM;
}

}  // namespace

bool drawingHasLights(NyDbDatabase* database) {
  if (database == nullptr) {
    return false;
  }
  std::vector<NyDbObjectId> lights;
  if (NyLightServiceManager::instance()->getLightIds(database, lights) != 0) {
    return false;
  }
  for (const NyDbObjectId& id : lights) {
    NyDbObjectPointer<NyDbLight> light(id, NyDb::kForRead);
    // An id that cannot be opened, or whose drawable type is not one of the four sources, does not
    // count as a light.
    if (light && isLightSource(light->drawableType())) {
      return true;
    }
  }
  return false;
}

bool checkRenderUnits(NyDbDatabase* database) {
  const std::optional<int> lightingUnits = readIntegerVariable(L"LIGHTINGUNITS");
  const std::optional<int> insertionUnits = readIntegerVariable(L"INSUNITS");
  if (!lightingUnits || !insertionUnits) {
    return false;
  }
  if (*lightingUnits >= 1 && *insertionUnits == kInsunitsUnitless && !settleInsertionUnits(*lightingUnits)) {
    return false;
  }
  if (*lightingUnits == kLightingUnitsGeneric && nyedHostAllowsModalUi() && drawingHasLights(database)) {
    // The answer is not used: this dialog informs and does not stop the render.
    showRenderTaskDialog(kTaskDialogRenderEngineUnits, nyedGetMainWindow());
  }
  return true;
}
