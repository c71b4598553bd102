#pragma once
// Where a view gets the renderer behind its renderToImage: the ray caster, or what a test put in its
// place (see host/testkit/render_engine_switch.h).
#include <functional>
#include <memory>

#include "host/gs/render_engine.h"
#include "hostapi/korb_api.h"

namespace Korb::Gs {

using RenderEngineFactory = std::function<std::shared_ptr<Render::RenderEngine>()>;

// A new ray caster, or the installed factory's engine.
std::shared_ptr<Render::RenderEngine> makeRenderEngine();
// Returns when no render of the views' engines runs any more (korb waits so before it saves what a
// preview shows). Never call it from a render's notice.
KORB_API void waitForRenders();
// Installs a factory (an empty one puts the ray caster back); answers the one it replaced.
KORB_API RenderEngineFactory setRenderEngineFactory(RenderEngineFactory factory);

}  // namespace Korb::Gs
