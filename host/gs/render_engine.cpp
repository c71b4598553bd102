#include "host/gs/render_engine.h"

namespace Korb::Render {

int renderAndWait(RenderEngine& engine, RenderRequest request, NyGsRenderProgressMonitor& monitor) {
  const int started = engine.start(std::move(request), monitor);
  if (started != kRenderRunning) return started;
  engine.wait();
  return engine.outcome();
}

}  // namespace Korb::Render
