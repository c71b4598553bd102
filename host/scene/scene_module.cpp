// The scene object enabler "NySceneOE.dbx": the scene classes of the drawing (lights, sun,
// backgrounds, render settings, motion paths) and their services.
#include "host/scene/light_property_rows.h"
#include "host/scene/motion_path_classes.h"
#include "host/scene/render_scene_classes.h"
#include "host/scene/render_settings_classes.h"
#include "hostapi/korb_api.h"
#include "hostapi/rx/dynamic_linker.h"

KORB_EXPORT int nyrxEntryPoint(int message, void* appPackage) {
  if (message == NyRx::kInitAppMsg) {
    nyrxDynamicLinker()->unlockApplication(appPackage);
    nyrxDynamicLinker()->registerAppMDIAware(appPackage);
    Korb::Scene::registerRenderSceneClasses();
    Korb::Scene::registerRenderSettingsClasses();
    Korb::Scene::registerMotionPathClasses();
    Korb::Scene::addLightPropertyRows();
  } else if (message == NyRx::kUnloadAppMsg) {
    Korb::Scene::removeLightPropertyRows();
  }
  return NyRx::kRetOK;
}
