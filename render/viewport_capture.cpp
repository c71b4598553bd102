/*
 * Makes a picture of the current viewport from the first source that applies: the finished render,
 * the 3D view, or the screenshot. The first copies the job's image at its own size; the other two
 * fill a zeroed buffer sized from the viewport's corners. A viewport marked as rendered does not
 * fall back on the other sources when its render is gone.
 */
#include "render/viewport_capture.h"

#include <algorithm>
#include <cstring>

#include "core/host_helpers.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/img/image_services.h"
#include "render/render_image_copy.h"
#include "render/render_job.h"

namespace {

struct CaptureSize {
  int width = 0;
  int height = 0;
  // Four bytes a pixel; the width is widened before the multiplication so that the product is not
  // computed in int.
  std::size_t rowBytes() const { return static_cast<std::size_t>(width) * 4; }
};

std::unique_ptr<Rivo::Image> copyOfViewportRender(RyIntImgServices& services,
                                                  const DocRenderContext& context) {
  // The result is a copy, so the caller's picture does not depend on the job's image.
  const RenderJob* job = findViewportJob(context);
  if (job == nullptr || job->image() == nullptr) {
    return nullptr;
  }
  return copyRenderImage(services, *job->image());
}

std::unique_ptr<Rivo::Image> imageOverZeroedBuffer(RyIntImgServices& services, const CaptureSize& size,
                                                   bool alphaIsTransparency) {
  // make_unique clears the array, so pixels that no source fills stay zero. The caller has made
  // sure that both sides are at least 1.
  auto pixels = std::make_unique<std::uint8_t[]>(size.rowBytes() * static_cast<std::size_t>(size.height));
  return services.createImage(std::move(pixels), size.width, size.height, size.rowBytes(),
                              alphaIsTransparency);
}

std::unique_ptr<Rivo::Image> drawnByView(RyIntImgServices& services, NyGsView& view,
                                         const CaptureSize& size) {
  std::unique_ptr<Rivo::Image> image = imageOverZeroedBuffer(services, size, true);
  view.getSnapShot(image.get(), NyGsDCPoint{0, 0});
  // Alpha counts as transparency while the view draws and is switched off only afterwards; the
  // refresh comes last, when both pixels and flag are final.
  services.setAlphaUsage(*image, false);
  services.refreshImage(*image);
  return image;
}

// Row by row, each as much as both the screenshot's row and the image's row hold; the rest of an
// image row, and rows the screenshot cannot give, stay black.
void copyScreenShotRows(const NyGsScreenShot& shot, Rivo::Image& image, const CaptureSize& size) {
  // A negative width is raised to 0 first, since the cast would turn it into a huge size. For a
  // 100-pixel shot and a 120-pixel image, 400 bytes of each row are copied and the last 80
  // cleared.
  const std::size_t shotRowBytes = static_cast<std::size_t>(std::max(shot.width(), 0)) * 4;
  const std::size_t copied = std::min(shotRowBytes, size.rowBytes());
  const int rows = std::min(shot.rowCount(), size.height);
  for (int y = 0; y < rows; ++y) {
    std::uint8_t* target = image.row(y);
    const unsigned char* source = shot.row(y);
    if (source == nullptr) {
      std::memset(target, 0, size.rowBytes());
      continue;
    }
    std::memcpy(target, source, copied);
    std::memset(target + copied, 0, size.rowBytes() - copied);
  }
}

std::unique_ptr<Rivo::Image> copyOfScreenShot(RyIntImgServices& services, int viewportNumber,
                                              const CaptureSize& size) {
  std::unique_ptr<Rivo::Image> image = imageOverZeroedBuffer(services, size, false);
  // Without a screenshot the image is still returned, all zero, rather than none.
  if (const std::unique_ptr<NyGsScreenShot> shot = nygsGetScreenShot(viewportNumber)) {
    copyScreenShotRows(*shot, *image, size);
  }
  return image;
}

}  // namespace

std::unique_ptr<Rivo::Image> captureViewportImage(const DocRenderContext& context) {
  const int viewportNumber = getIntSysVar(L"CVPORT");
  RyIntImgServices* services = getImageServices();
  if (services == nullptr) {
    return nullptr;
  }
  if (nygsIsViewportRendered(viewportNumber)) {
    return copyOfViewportRender(*services, context);
  }
  int left = 0, bottom = 0, right = 0, top = 0;
  if (!nygsGetViewportInfo(viewportNumber, left, bottom, right, top) || right < left || top < bottom) {
    return nullptr;
  }
  // The corners are inclusive: left 0 and right 799 make a width of 800. The check above keeps
  // both sides from falling below 1.
  const CaptureSize size{right - left + 1, top - bottom + 1};
  if (NyGsView* view = nygsGetCurrentGsView(viewportNumber, false)) {
    return drawnByView(*services, *view, size);
  }
  return copyOfScreenShot(*services, viewportNumber, size);
}
