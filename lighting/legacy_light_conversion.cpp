/*
 * Turns the lights an older renderer left in the drawing into light entities of model space. The
 * legacy module must be loaded and a series begun before its light calls, which
 * readyForLegacyLights sees to. ConvertOldLights then lists the names and, for each, reads the
 * record, has ConvertOldLight fill a new entity, appends that and deletes the legacy light; a
 * light that fails stays in the legacy store. The command, the Lisp function and the export all
 * run this one pass and differ in how they report its count.
 */
#include "lighting/legacy_light_conversion.h"

#include <cmath>
#include <new>

#include "core/dovrane.h"
#include "core/host_helpers.h"
#include "core/resource_string.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/lisp.h"
#include "hostapi/ed/print.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/korb_api.h"
#include "hostapi/legacyrender/legacy_render_services.h"
#include "hostapi/scene/light.h"
#include "hostapi/status.h"
#include "lighting/legacy_light_conversion_bridge.h"
#include "lighting/light_commands.h"
#include "lighting/light_list_ctrl.h"
#include "lighting/light_list_dlg.h"
#include "lighting/light_list_palette.h"
#include "lighting/lighting_string_ids.h"
#include "lighting/resbuf_pointer.h"

namespace {

namespace Field = LegacyLightField;

constexpr double kPi = 3.141592653589793;
constexpr const wchar_t* kLegacyApplication = L"QEL_RENDER";

// Set once the legacy render module and its entry point are there; never cleared.
bool legacyRenderReady = false;

NyDbDatabase* workingDatabase() {
  NyDbHostApplicationServices* services = nydbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

bool hasLegacyLights(const NyDbDatabase* database) {
  return database != nullptr && database->hasRegisteredApplication(kLegacyApplication);
}

// The drawing made for the legacy renderer, its module ready and a series begun.
bool readyForLegacyLights() {
  // The registration test comes first, so the module is not loaded for a drawing without the
  // legacy application.
  return hasLegacyLights(workingDatabase()) && dovraneApp() != nullptr && ensureRenderModuleLoaded() &&
         callLegacyEntryPoint(LegacyRender::kBeginSeries, nullptr, nullptr) == 0;
}

// The legacy lights' names, or null.
resbuf* listLegacyLights() {
  LegacyLightRecord list;
  list.kind = kListLights;
  if (callLegacyLightApi(list) != kLegacyOk) {
    // Whatever a failed call put into the list is released here; a list that is returned passes to
    // the caller.
    nyutRelRb(list.lightList);
    return nullptr;
  }
  return list.lightList;
}

// A reply that names the type, intensity and place of the light (and what a spot or distant light
// aims at) can be converted; any other is left in the legacy store.
bool describesLight(const LegacyLightRecord& record) {
  // A point light aims at nothing, so the target bit is not asked of it. The comparison below
  // wants all the needed bits, not just one of them.
  const std::uint32_t needed = Field::kLightType | Field::kIntensity | Field::kPosition |
                               (record.lightType == kLegacyPoint ? 0 : Field::kTarget);
  return (record.mask & needed) == needed && record.lightType <= kLegacySpot;
}

std::uint8_t channel(double component) {
  // The fraction is cut, not rounded: 1.0 gives 255 and 0.5 gives 127, from 127.5. Components are
  // expected between 0 and 1.
  return static_cast<std::uint8_t>(std::trunc(component * 255.0));
}

NyGePoint3d pointOf(const double* p) {
  return {p[0], p[1], p[2]};
}

// Converts one legacy light: true when its replacement is in model space.
bool convertLegacyLight(NyDbBlockTableRecord& modelSpace, const wchar_t* name, bool& outOfMemory) {
  // The new light belongs to this function until the append succeeds, so each failure before that
  // deletes it; afterwards the database owns it and it is only closed.
  auto* light = new (std::nothrow) NyDbLight();
  if (light == nullptr) {
    outOfMemory = true;
    return false;
  }
  LegacyLightRecord record;
  record.kind = kGetLight;
  record.name = name;
  // On the way in the mask says that only the name is given; describesLight then tests the bits of
  // the reply in the same field.
  record.mask = Field::kName;
  if (callLegacyLightApi(record) != kLegacyOk || !describesLight(record)) {
    delete light;
    return false;
  }
  ConvertOldLight(record, light);
  if (modelSpace.appendNyDbEntity(light) != Korb::eOk) {
    delete light;
    return false;
  }
  light->close();
  return true;
}

void deleteLegacyLight(const wchar_t* name) {
  LegacyLightRecord record;
  record.kind = kDeleteLight;
  record.name = name;
  record.mask = Field::kName;
  callLegacyLightApi(record);
}

void reloadLightList() {
  if (lightListPaletteSet == nullptr) return;
  NyVwLightListESW* palette = lightListPaletteSet->palette();
  // A hidden or unfinished palette is left alone.
  if (palette == nullptr || palette->dialog() == nullptr || !palette->IsWindowVisible()) return;
  palette->dialog()->list().FillLights();
}

void printCount(unsigned stringId, int count) {
  nyutPrintf(resourceString(stringId).c_str(), count);
}

}  // namespace

bool ensureRenderModuleLoaded() {
  if (legacyRenderReady) return true;
  Dovrane* app = dovraneApp();
  if (app == nullptr) return false;
  // A module that the loader already holds is not loaded again.
  if (app->renderModuleLoader().status() != Korb::eOk &&
      app->renderModuleLoader().load(kLegacyRenderModuleName) != Korb::eOk) {
    return false;
  }
  if (loadRenderServices() != kLegacyOk) return false;
  // Set only after both steps succeeded, so a failed attempt is repeated at the next call while a
  // success is not.
  legacyRenderReady = true;
  return true;
}

void ConvertOldLight(const LegacyLightRecord& record, NyDbLight* light) {
  if (light == nullptr) return;
  light->setName(record.name.c_str());
  light->setOn(true);
  // White stays unless the record carries a colour in model 0; colours of another model are not
  // converted.
  NyCmEntityColor colour(255, 255, 255);
  if ((record.mask & Field::kColor) != 0 && record.colorModel == 0) {
    colour.setRGB(channel(record.color[0]), channel(record.color[1]), channel(record.color[2]));
  }
  light->setLightColor(colour);
  NyGiShadowParameters shadows;
  shadows.setShadowsOn(record.shadowsOn != 0);
  shadows.setShadowMapSize(static_cast<std::uint16_t>(record.shadowMapSize));
  shadows.setShadowMapSoftness(static_cast<int>(std::trunc(record.shadowSoftness)));
  // A map size of 0 selects ray traced shadows, any other size shadow maps. The size is read back
  // from the parameters, so the stored 16-bit value decides.
  shadows.setShadowType(shadows.shadowMapSize() != 0 ? NyGiShadowParameters::kShadowMaps
                                                     : NyGiShadowParameters::kShadowsRayTraced);
  light->setShadowParameters(shadows);
  NyGiLightAttenuation attenuation;
  // 0 means none and 2 inverse square; every other value becomes inverse linear.
  attenuation.setAttenuationType(record.attenuation == 0   ? NyGiLightAttenuation::kNone
                                 : record.attenuation == 2 ? NyGiLightAttenuation::kInverseSquare
                                                           : NyGiLightAttenuation::kInverseLinear);
  attenuation.setUseLimits(false);
  attenuation.setLimits(0.2, 1.2);
  light->setIntensity(record.intensity);
  switch (record.lightType) {
    case kLegacyPoint:
      light->setLightType(NyDbLight::kPointLight);
      light->setPosition(pointOf(record.position));
      light->setLightAttenuation(attenuation);
      break;
    case kLegacySpot:
      light->setLightType(NyDbLight::kSpotLight);
      light->setPosition(pointOf(record.position));
      light->setTargetLocation(pointOf(record.target));
      // The record's angles are in degrees and the entity takes radians: a hotspot of 45 becomes
      // about 0.785.
      light->setHotspotAndFalloff(record.hotspot * kPi / 180, record.falloff * kPi / 180);
      light->setLightAttenuation(attenuation);
      break;
    case kLegacyDistant: {
      light->setLightType(NyDbLight::kDistantLight);
      // Only the direction of a distant light is kept. From position (0, 0, 10) to target (0, 0,
      // 0) it is (0, 0, -1); the light then sits at the origin with its target one unit along that
      // direction.
      const NyGeVector3d direction = (pointOf(record.target) - pointOf(record.position)).normal();
      light->setLightDirection(direction);
      light->setPosition({0, 0, 0});
      light->setTargetLocation({direction.x, direction.y, direction.z});
      break;
    }
    default:
      break;
  }
}

int ConvertOldLights() {
  NyDbDatabase* database = workingDatabase();
  // This also refuses a null working database, so the pointer can be used below.
  if (!readyForLegacyLights()) return 0;
  const resbufPointer names(listLegacyLights());
  if (names.get() == nullptr) return 0;
  NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(database->modelSpaceId(), NyDb::kForWrite);
  if (modelSpace.openStatus() != Korb::eOk) return 0;
  int converted = 0;
  bool outOfMemory = false;
  // A failed allocation ends the pass, since the next light would need memory too; lights
  // converted before it stay and are counted.
  for (const resbuf* item = names.get(); item != nullptr && !outOfMemory; item = item->rbnext) {
    if (item->restype != RTSTR || item->resval.rstring == nullptr) continue;
    // The legacy light goes only once its replacement is in the drawing.
    if (!convertLegacyLight(*modelSpace.object(), item->resval.rstring, outOfMemory)) continue;
    ++converted;
    deleteLegacyLight(item->resval.rstring);
  }
  // Closed before the list is refilled, so that reading the lights does not meet model space still
  // open for writing.
  modelSpace.close();
  reloadLightList();
  return converted;
}

int auto_ConvertOldLights() {
  // A drawing without the legacy application prints nothing, while one that has it prints even a
  // count of 0; the Lisp result is nil either way.
  if (hasLegacyLights(workingDatabase())) {
    if (loadRenderServices() == kLegacyOk) callLegacyEntryPoint(LegacyRender::kBeginSeries, nullptr, nullptr);
    printCount(kStrOldLightsConverted, ConvertOldLights());
  }
  return nyedRetNil();
}

void ConvertOldLightsCommand() {
  const int converted = ConvertOldLights();
  const int echo = getIntSysVar(L"CMDECHO");
  const int active = getIntSysVar(L"CMDACTIVE");
  // With CMDECHO at 1 the count is printed in any case. Otherwise CMDACTIVE must not be -1 and its
  // bit 32 must be clear: 1 prints, 33 stays silent.
  if (echo == 1 || (active != -1 && (active & 32) == 0)) printCount(kStrOldLightsConvertedCommand, converted);
}

KORB_EXPORT int nyedConvertOldLights() {
  return ConvertOldLights();
}

KORB_EXPORT bool nyedCheckForOldLights() {
  // Converts nothing, but it does load the module and begin a series, because the names can be
  // listed only after that.
  if (!readyForLegacyLights()) return false;
  const resbufPointer names(listLegacyLights());
  return names.get() != nullptr;
}
