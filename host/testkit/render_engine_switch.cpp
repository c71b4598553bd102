/*
 * Installs a factory that hands out the same shared engine at every call, and reinstalls the
 * replaced one on destruction.
 */
#include "host/testkit/render_engine_switch.h"

namespace Korb::Testkit {

RenderEngineSwitch::RenderEngineSwitch(std::shared_ptr<Render::RenderEngine> engine)
    : previous_(Gs::setRenderEngineFactory([engine] { return engine; })) {}

RenderEngineSwitch::~RenderEngineSwitch() {
  Gs::setRenderEngineFactory(std::move(previous_));
}

}  // namespace Korb::Testkit
