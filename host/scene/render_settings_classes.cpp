/*
 * Registers the base settings, the Glarion settings and the render output settings by calling
 * their desc() functions.
 */
#include "host/scene/render_settings_classes.h"

#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/scene/render_global.h"
#include "hostapi/scene/render_settings.h"

namespace Korb::Scene {

void registerRenderSettingsClasses() {
  NyDbRenderSettings::desc();
  NyDbGlarionRenderSettings::desc();
  NyDbRenderGlobal::desc();
}

}  // namespace Korb::Scene
