/*
 * Turns a prepared job into a running render. It first checks the viewport, the objects and the
 * crop window, then acquires a kernel, builds device, view and model on it, adds the objects and
 * starts the renderer on a new image. The returned status is kRenderRunning once the renderer has
 * accepted the work, otherwise it tells which kind of obstacle ended the run. Failing paths
 * release nothing themselves: kernel, view and image are stored in the job as soon as they exist,
 * and its release methods give them back.
 */
#include "render/render_job_run.h"

#include <memory>
#include <optional>

#include "core/resource_string.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/viewport_view_name.h"
#include "hostapi/gs/graphics_kernel.h"
#include "hostapi/gs/gs_device.h"
#include "hostapi/gs/gs_manager.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/gs/render_progress_monitor.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/img/image_services.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/scene/render_global.h"
#include "render/render_help_scope.h"
#include "render/render_job.h"
#include "render/render_rectangle.h"
#include "render/render_strings.h"

namespace {

// What the device of a render is set up with: the view's own background, a full render.
constexpr int kDeviceBackgroundMode = NyGsDevice::kViewBackground;
constexpr int kDeviceRenderer = NyGsDevice::kFullRender;

std::wstring appliedViewName(int viewportNumber) {
  std::wstring name;
  if (nyedGetViewportViewName(viewportNumber, name)) {
    return name;
  }
  return resourceString(kStrCurrentViewName);
}

struct FrameSize {
  int width = 0;
  int height = 0;
};

// A window render takes its size from the output settings, a viewport render from the viewport's
// pixels; another destination gives 0 by 0.
FrameSize frameSize(const RenderJob& job) {
  const NyDbRenderGlobal& global = job.renderGlobal();
  if (global.destination() == NyDbRenderGlobal::kWindow) {
    return {global.width(), global.height()};
  }
  if (global.destination() == NyDbRenderGlobal::kViewport) {
    // The corners are inclusive, hence the added 1: left 0 and right 799 make a width of 800. The
    // starting values give 0 by 0 if the call fills in nothing.
    int left = 0, bottom = 0, right = -1, top = -1;
    nygsGetViewportInfo(job.viewportNumber(), left, bottom, right, top);
    return {right - left + 1, top - bottom + 1};
  }
  return {};
}

// The one block record of the object set, rendered whole; null otherwise.
NyDbObjectId wholeBlock(const RenderJob& job) {
  if (job.objects().size() != 1) {
    return {};
  }
  // Opening it as a block record is also the type test: a single object of another kind does not
  // open and gives the null id.
  NyDbObjectPointer<NyDbBlockTableRecord> block(job.objects().front(), NyDb::kForRead);
  return block ? job.objects().front() : NyDbObjectId();
}

// The device, the view over the whole frame with the viewport's view and the model, for the kernel.
RenderGraphics makeGraphics(NyGsManager& manager, NyGsGraphicsKernel* kernel, const RenderJob& job,
                            const NyDbObjectId& viewportId, bool wholeBlock, FrameSize size) {
  RenderGraphics graphics;
  graphics.kernel = kernel;
  graphics.device = manager.createOffScreenDevice(kernel);
  // The kernel still goes back to the caller, who stores it in the job for release and sees the
  // failure by the null view.
  if (graphics.device == nullptr) {
    return graphics;
  }
  graphics.device->setBackgroundMode(kDeviceBackgroundMode);
  graphics.device->setDeviceRenderer(kDeviceRenderer);
  graphics.device->onSize(size.width, size.height);
  // The two kinds of view end differently: releaseGraphics leaves a whole block's view to the
  // kernel, but erases and deletes one made by createView.
  if (wholeBlock) {
    graphics.view = manager.createViewportView(kernel, job.viewportNumber(), viewportId);
  } else {
    graphics.view = kernel->createView();
    graphics.device->add(graphics.view);
  }
  if (graphics.view != nullptr) {
    // Inclusive corners again: an 800 by 600 frame runs from 0 to 799 and from 0 to 599.
    graphics.view->setViewport(NyGsDCRect{0, 0, size.width - 1, size.height - 1});
    graphics.view->setViewFromViewport(viewportId);
  }
  graphics.model = manager.getDBModel(kernel);
  return graphics;
}

void addDrawables(const RenderJob& job, const RenderGraphics& graphics) {
  if (!job.block().isNull()) {
    NyDbObjectPointer<NyDbObject> block(job.block(), NyDb::kForRead);
    // Returns once the block is in, because the object list holds the same block and the loop
    // would add it twice.
    if (block && graphics.view->add(block.object(), graphics.model)) {
      return;
    }
  }
  for (const NyDbObjectId& id : job.objects()) {
    NyDbObjectPointer<NyDbObject> object(id, NyDb::kForRead);
    if (object) {
      graphics.view->add(object.object(), graphics.model);
    }
  }
}

int runWithHelp(RenderJob& job, NyGsRenderProgressMonitor& monitor) {
  // Emptied before the first early return, so that a release after it finds no kernel.
  job.setGraphics({});
  job.setHasGraphics(false);
  const NyDbObjectId viewportId = nygsViewportId(job.viewportNumber());
  if (viewportId.isNull()) {
    return kRenderNothingToRender;
  }
  job.setViewName(appliedViewName(job.viewportNumber()));
  if (job.objects().empty()) {
    return kRenderNothingToRender;
  }
  const FrameSize size = frameSize(job);
  const NyGsDCRect rect = renderRectangle(job.mode(), job.cropRect(), size.width, size.height);
  // Left beyond right marks an empty window; the default of all zeros passes. Testing it before
  // the kernel is acquired leaves nothing to give back.
  if (job.cropRect().left > job.cropRect().right) {
    return kRenderNothingToRender;
  }
  NyGsManager* manager = nygsGetGsManager();
  if (manager == nullptr) {
    return kRenderUnavailable;
  }
  NyGsGraphicsKernel* kernel = manager->acquireGraphicsKernel(NyGsKernelDescriptor::k3DGlarionRendering);
  const NyDbObjectId block = wholeBlock(job);
  if (kernel == nullptr) {
    return kRenderUnavailable;
  }
  // From here the job holds the graphics objects, so that the finish releases them on every way.
  job.setBlock(block);
  // The job's block has to be set by now, since releaseGraphics decides by it whether to delete
  // the view.
  RenderGraphics graphics = makeGraphics(*manager, kernel, job, viewportId, !block.isNull(), size);
  job.setGraphics(graphics);
  job.setHasGraphics(true);
  if (graphics.view == nullptr) {
    return kRenderUnavailable;
  }
  addDrawables(job, graphics);
  // Dropped only here, so a repeated render that ends at an earlier check keeps its previous
  // image.
  job.releaseRenderImage();

  RyIntImgServices* services = getImageServices();
  if (services == nullptr) {
    return kRenderUnavailable;
  }
  const std::optional<RenderImageSize> imageSize = renderImageSize(rect);
  if (!imageSize) {
    // Nothing of the crop window is left, or the image would be past any sane size.
    return rect.isEmpty() ? kRenderNothingToRender : kRenderSoftOutOfMemory;
  }
  // The services' own zeroed buffer: the renderer's threads are the first to touch its pages.
  std::unique_ptr<Rivo::Image> image =
      services->createZeroedImage(imageSize->width, imageSize->height, false);
  if (image == nullptr) {
    return kRenderSoftOutOfMemory;
  }
  // The job must own the image before the renderer gets the pointer, as rendering may go on after
  // this function returns.
  job.setImage(std::move(image));
  return graphics.view->renderToImage(job.image(), &job.settings(), &monitor, rect) ? kRenderRunning
                                                                                    : kRenderNothingToRender;
}

}  // namespace

int runRenderJob(RenderJob& job, NyGsRenderProgressMonitor& monitor) {
  // The scope needs a name: an unnamed temporary would remove the key filter before the render
  // starts.
  const RenderHelpScope help(L"RENDER");
  return runWithHelp(job, monitor);
}
