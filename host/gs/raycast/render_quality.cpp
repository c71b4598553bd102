/*
 * Reads the quality from a drawing's settings object and carries it over into the renderer's own
 * settings.
 */
#include "host/gs/raycast/render_quality.h"

#include "hostapi/db/object.h"
#include "hostapi/gs/render_settings_source.h"

namespace Korb::Gs {

Render::RenderSettings renderSettingsOf(const NyDbObject* settings) {
  NyGsRenderQuality quality;
  // The cast yields null for a null pointer or another type, leaving the default quality.
  if (const auto* source = dynamic_cast<const NyGsRenderSettingsSource*>(settings)) {
    quality = source->renderQuality();
  }
  Render::RenderSettings renderSettings;
  renderSettings.byTime = quality.target == NyGsRenderQuality::kByTime;
  renderSettings.level = quality.level;
  renderSettings.minutes = quality.minutes;
  return renderSettings;
}

}  // namespace Korb::Gs
