/*
 * Hands out render engines and remembers them, so that all renders still running can be waited
 * for. One mutex guards both the installed factory and the list of engines made.
 */
#include "host/gs/render_engine_factory.h"

#include <mutex>
#include <vector>

#include "host/gs/raycast/renderer.h"

namespace Korb::Gs {
namespace {

struct FactorySlot {
  std::mutex mutex;
  RenderEngineFactory factory;
  // Weak, so the list keeps no engine alive once its view lets go.
  std::vector<std::weak_ptr<Render::RenderEngine>> made;  // for waitForRenders
};

FactorySlot& slot() {
  static FactorySlot instance;
  return instance;
}

}  // namespace

std::shared_ptr<Render::RenderEngine> makeRenderEngine() {
  RenderEngineFactory factory;
  {
    const std::lock_guard lock(slot().mutex);
    // Copied out so that the factory runs unlocked and may itself call into these functions.
    factory = slot().factory;
  }
  std::shared_ptr<Render::RenderEngine> engine = factory ? factory() : nullptr;
  // A factory that answers null also falls back to the ray caster.
  if (engine == nullptr) engine = std::make_shared<Render::Renderer>();
  const std::lock_guard lock(slot().mutex);
  std::erase_if(slot().made, [](const auto& made) { return made.expired(); });
  slot().made.push_back(engine);
  return engine;
}

void waitForRenders() {
  std::vector<std::shared_ptr<Render::RenderEngine>> engines;
  {
    const std::lock_guard lock(slot().mutex);
    for (const auto& made : slot().made) {
      if (auto engine = made.lock()) engines.push_back(std::move(engine));
    }
  }
  // Waiting happens without the lock, so other threads can still make engines meanwhile; those are
  // not waited for.
  for (const auto& engine : engines) engine->wait();
}

RenderEngineFactory setRenderEngineFactory(RenderEngineFactory factory) {
  const std::lock_guard lock(slot().mutex);
  std::swap(slot().factory, factory);
  return factory;
}

}  // namespace Korb::Gs
