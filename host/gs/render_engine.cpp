/*
 * Helpers any renderer can share: the frame's rectangle, target placement and a blocking render.
 */
#include "host/gs/render_engine.h"

namespace Korb::Render {

PixelRect frameOf(const ViewParameters& view) {
  // Corners are inclusive: 800 pixels wide ends at x 799.
  return {0, 0, view.imageWidth - 1, view.imageHeight - 1};
}

std::optional<TargetPlacement> placeTarget(const RenderTarget& target, const PixelRect& region,
                                           const PixelRect& frame) {
  if (!target.valid()) return std::nullopt;
  if (target.width == region.width() && target.height == region.height()) {
    // Rows run downwards from y1, the top edge.
    return TargetPlacement{region.x0, region.y1};
  }
  if (target.width == frame.width() && target.height == frame.height()) return TargetPlacement{0, frame.y1};
  return std::nullopt;
}

int renderAndWait(RenderEngine& engine, RenderRequest request, NyGsRenderProgressMonitor& monitor) {
  const int started = engine.start(std::move(request), monitor);
  // A refused request has nothing to wait for.
  if (started != kRenderRunning) return started;
  engine.wait();
  return engine.outcome();
}

}  // namespace Korb::Render
