#pragma once
// The renderer's settings for a render settings object of the drawing.
#include "host/gs/render_engine.h"

class NyDbObject;

namespace Korb::Gs {

// The object's quality when it is a render settings source, else the default quality.
Render::RenderSettings renderSettingsOf(const NyDbObject* settings);

}  // namespace Korb::Gs
