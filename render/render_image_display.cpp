/*
 * Hands a job's finished pixels to the host for its viewport, then marks and redraws that
 * viewport.
 */
#include "render/render_image_display.h"

#include "hostapi/gs/viewport_display.h"
#include "hostapi/img/rivo_image.h"
#include "render/render_job.h"

namespace {
// The host draws the pixels as they are.
constexpr int kDisplayAsIs = 2;
}  // namespace

bool displayRenderImage(const RenderJob& job) {
  const Rivo::Image* image = job.image();
  if (image == nullptr) {
    return true;
  }
  const RenderCropRect& crop = job.cropRect();
  nygsDisplayRenderImage(job.viewportNumber(), image->size().width, image->size().height, image->row(0),
                         crop.left, crop.top, kDisplayAsIs);
  nygsSetViewportRendered(job.viewportNumber(), true);
  // With y up, bottom is the smaller y and goes before top, while the image above is placed by
  // left and top.
  nygsRedrawShortTermGraphics(job.viewportNumber(), crop.left, crop.bottom, crop.right, crop.top);
  return true;
}
