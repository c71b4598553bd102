#pragma once
// Puts a renderer of the test's choice (a scripted renderer) behind every graphics view that renders
// while the switch lives, in place of the ray caster; the ray caster comes back when it goes.
#include <memory>

#include "host/gs/render_engine_factory.h"

namespace Korb::Testkit {

class KORB_API RenderEngineSwitch {
 public:
  explicit RenderEngineSwitch(std::shared_ptr<Render::RenderEngine> engine);
  ~RenderEngineSwitch();
  RenderEngineSwitch(const RenderEngineSwitch&) = delete;
  RenderEngineSwitch& operator=(const RenderEngineSwitch&) = delete;

 private:
  Gs::RenderEngineFactory previous_;
};

}  // namespace Korb::Testkit
