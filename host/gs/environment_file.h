#pragma once
// The environment an image-based-lighting background shows, read for one render: its picture and
// the tone operator of the viewport it is rendered in. A picture that is missing or no RGBE file
// leaves the scene without it, with one message on the command line.
#include <optional>

#include "host/gs/raycast/render_environment.h"
#include "hostapi/db/object_id.h"
#include "hostapi/gs/scene_sources.h"

namespace Korb::Gs {

// Nothing while the background is switched off or its picture cannot be read.
std::optional<Render::Environment> environmentOf(const NyDbObjectId& viewportId,
                                                 const NyGsEnvironmentSource& source);

}  // namespace Korb::Gs
