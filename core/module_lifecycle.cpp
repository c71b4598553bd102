/*
 * Builds and tears down the application object and the services around it. createApplication has
 * to come before initModule, which needs the object and registers the gizmos, tools and swatch
 * classes only after the object's own registration succeeds. termModule removes those services and
 * the palettes first, then deletes the application object, and ends the COM module last.
 */
#include "core/module_lifecycle.h"

#include "core/dovrane.h"
#include "core/module_instance.h"
#include "core/palette_tools.h"
#include "hostapi/com/com_module.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/status.h"
#include "lighting/background/sky_bg_preview_srv.h"
#include "lighting/light_palette_sets.h"
#include "lighting/viewport_monitor.h"
#include "materials/mapper/gizmo_registration.h"
#include "materials/material_palettes_command.h"
#include "materials/material_system.h"
#include "materials/swatch_entity_registration.h"

namespace {

CComModule& comModule() {
  static CComModule module;
  return module;
}

}  // namespace

void createApplication() {
  // A repeated call keeps the existing object and its resource library.
  if (dovraneApp() != nullptr) {
    return;
  }
  auto* app = new Dovrane();
  setDovraneApp(app);
  app->setResourceLibrary(kResourceLibraryName);
}

int initModule(void* appPackage) {
  Dovrane* app = dovraneApp();
  if (app == nullptr) {
    return NyRx::kRetError;
  }
  if (app->initApp(appPackage, true, nullptr, kServiceName, kCommandGroup, kObjectEnablerModule) !=
      Korb::eOk) {
    return NyRx::kRetError;
  }
  comModule().Init(nullptr, moduleInstance());
  RegisterMaterialMapperGizmos();
  registerPaletteTools();
  registerSwatchEntityClasses();
  return NyRx::kRetOK;
}

void termModule() {
  deleteSkyBgPreviewService();
  unregisterSwatchEntityClasses();
  destroyLightListPaletteSet();
  destroySunPropertyPaletteSet();
  deleteMaterialPalettesCommand();
  NyViewportMonitor::destroy();
  UnregisterMaterialMapperGizmos();
  tearDownMaterialSystem();
  // The pointer is cleared only after the delete, so code run by the destructor can still reach
  // the object through dovraneApp().
  delete dovraneApp();
  setDovraneApp(nullptr);
  releaseMaterialGraphicsKernel();
  // initModule can return before Init, and then there is nothing to terminate.
  if (comModule().IsInitialized()) {
    comModule().Term();
  }
}
