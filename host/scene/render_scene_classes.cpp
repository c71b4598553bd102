/*
 * Registers the light, sun and background classes by calling the desc() of each through a list of
 * function pointers; the descriptors returned are not used.
 */
#include "host/scene/render_scene_classes.h"

#include "hostapi/scene/background.h"
#include "hostapi/scene/light.h"
#include "hostapi/scene/sun.h"

namespace Korb::Scene {

void registerRenderSceneClasses() {
  for (auto desc : {&NyDbLight::desc, &NyDbSun::desc, &NyDbBackground::desc, &NyDbSolidBackground::desc,
                    &NyDbGradientBackground::desc, &NyDbSkyBackground::desc, &NyDbImageBackground::desc,
                    &NyDbIBLBackground::desc}) {
    desc();
  }
}

}  // namespace Korb::Scene
