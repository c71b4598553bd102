#pragma once
// The ray caster: renders a scene through a view into a 32-bit image, in tiles on a pool of worker
// threads that report to the monitor, one notice at a time, from those threads:
//   status kRenderRunning; progress in phase kRenderPhasePreparing; the scene's hierarchy is built;
//   for every tile: the tile, then progress in phase kRenderPhaseRendering;
//   statistics; kRenderStopped when it stopped on request, or the failure status; kRenderFinished.
// A progress answer of true, or requestStop, stops it before its next tile.
#include <memory>

#include "host/gs/render_engine.h"

namespace Korb::Render {

class RenderSession;

class Renderer final : public RenderEngine {
 public:
  Renderer();
  // Stops a running render and waits for its end.
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  int start(RenderRequest request, NyGsRenderProgressMonitor& monitor) override;
  void requestStop() override;
  void wait() override;
  int outcome() const override;

 private:
  std::unique_ptr<RenderSession> session_;
  int refusal_ = kRenderFinished;
};

}  // namespace Korb::Render
