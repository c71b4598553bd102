#include "host/gs/render_engine_factory.h"

#include <mutex>

#include "host/gs/raycast/renderer.h"

namespace Korb::Gs {
namespace {

struct FactorySlot {
  std::mutex mutex;
  RenderEngineFactory factory;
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
    factory = slot().factory;
  }
  if (factory) {
    if (std::shared_ptr<Render::RenderEngine> engine = factory()) return engine;
  }
  return std::make_shared<Render::Renderer>();
}

RenderEngineFactory setRenderEngineFactory(RenderEngineFactory factory) {
  const std::lock_guard lock(slot().mutex);
  std::swap(slot().factory, factory);
  return factory;
}

}  // namespace Korb::Gs
