#pragma once
// What the graphics system asks of a renderer: start a render of a scene through a view into a
// 32-bit image, report to a monitor while it runs, stop on request, and tell how it ended. The ray
// caster (Renderer) and the scripted renderer of the test kit both answer it, so either can stand
// behind a view.
#include <cstdint>
#include <optional>

#include "host/gs/raycast/render_camera.h"
#include "host/gs/raycast/render_image.h"
#include "host/gs/raycast/render_pixel_rect.h"
#include "host/gs/raycast/render_scene.h"
#include "hostapi/gs/render_progress_monitor.h"

namespace Korb::Render {

// How a render preset's quality reaches the renderer (see render_sampling.h for the samples).
struct RenderSettings {
  int level = 5;        // quality by level
  bool byTime = false;  // quality by time instead of level
  int minutes = 0;      // the time when byTime
  int threadCount = 0;  // worker threads; 0: one a hardware thread
  int tileSide = 32;    // pixels
  uint32_t seed = 0;    // the sample pattern; the same seed gives the same pixels
};

struct RenderRequest {
  RenderScene scene;
  ViewParameters view;  // its image size is the frame
  // The part of the frame to render (a crop window); none for the whole frame.
  std::optional<PixelRect> region;
  RenderSettings settings;
  // The pixels to fill, owned by the caller and kept until the render has ended: as large as the
  // region (its top-left pixel is the region's top-left corner) or as large as the frame (pixels
  // outside the region are left as they are).
  RenderTarget target;
};

class RenderEngine {
 public:
  virtual ~RenderEngine() = default;

  // Starts a render. 0: it runs, and the monitor hears it until its last notice, status
  // kRenderFinished. Otherwise the request was refused and the monitor hears nothing:
  // kRenderNothingToRender (no triangles, or a request that cannot be rendered), kRenderSoftOutOfMemory
  // (an image too large or no memory to prepare) or kRenderUnavailable (a render still running, or no
  // worker thread). The monitor must outlive the render.
  virtual int start(RenderRequest request, NyGsRenderProgressMonitor& monitor) = 0;
  // Asks a running render to stop before its next tile; it then reports kRenderStopped and ends.
  virtual void requestStop() = 0;
  // Returns when the running render has sent its last notice (at once when none runs). Never call it,
  // start a render or destroy the renderer from a notice: they wait for the thread that sends it.
  virtual void wait() = 0;
  // How the last render ended: kRenderFinished, kRenderStopped or a failure status; the refusal status
  // when it was refused; kRenderRunning while it runs.
  virtual int outcome() const = 0;
};

// The frame of a view: its whole image.
PixelRect frameOf(const ViewParameters& view);

// Where a target sits in the frame: the frame's x of its first column and y of its first row.
struct TargetPlacement {
  int left = 0;
  int top = 0;
};

// A target as large as the region, or as large as the frame; none for any other size.
std::optional<TargetPlacement> placeTarget(const RenderTarget& target, const PixelRect& region,
                                           const PixelRect& frame);

// Starts the render and waits for its end; answers its outcome.
int renderAndWait(RenderEngine& engine, RenderRequest request, NyGsRenderProgressMonitor& monitor);

}  // namespace Korb::Render
