#include "lighting/legacy_light_conversion.h"

#include "core/dovrane.h"
#include "core/resource_string.h"
#include "hostapi/db/database.h"
#include "hostapi/ed/lisp.h"
#include "hostapi/ed/print.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_dictionary.h"
#include "hostapi/status.h"
#include "lighting/lighting_string_ids.h"

namespace {

constexpr const wchar_t* kRenderServices = L"RENDER_SERVICES";
constexpr const wchar_t* kRenderModule = L"nyRender.oxm";

using LegacyApiEntryPoint = int (*)(int, int, int);
LegacyApiEntryPoint legacyApiEntryPoint = nullptr;

bool workingDatabaseHasLegacyLights() {
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  return database != nullptr && database->hasRegisteredApplication(L"QEL_RENDER");
}

}  // namespace

int loadRenderServices() {
  NyRxDynamicLinker* linker = nyrxDynamicLinker();
  if (nyrxServiceDictionary()->at(kRenderServices) == nullptr) {
    linker->loadModule(kRenderModule, false, false);
  }
  legacyApiEntryPoint =
      reinterpret_cast<LegacyApiEntryPoint>(linker->getSymbolAddress(kRenderServices, L"qeApiEntryPoint"));
  return legacyApiEntryPoint != nullptr ? Korb::eOk : Korb::eLegacyEntryNotFound;
}

bool ensureRenderModuleLoaded() {
  Dovrane* app = dovraneApp();
  if (app == nullptr) {
    return false;
  }
  if (app->renderModuleLoader().status() != Korb::eOk) {
    if (app->renderModuleLoader().load(kRenderModule) != Korb::eOk) {
      return false;
    }
    return loadRenderServices() == Korb::eOk;
  }
  return true;
}

// The drawing's legacy lights are converted by the lighting subsystem; none are known yet.
int ConvertOldLights() { return 0; }

int auto_ConvertOldLights() {
  if (workingDatabaseHasLegacyLights()) {
    if (loadRenderServices() == Korb::eOk && legacyApiEntryPoint != nullptr) {
      legacyApiEntryPoint(15, 0, 0);
    }
    const int count = ConvertOldLights();
    nyutPrintf(resourceString(kStrOldLightsConverted).c_str(), count);
  }
  return nyedRetNil();
}
