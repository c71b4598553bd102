#include "render/animation/animation_frame_render.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "core/host_helpers.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/gs/graphics_kernel.h"
#include "hostapi/gs/gs_device.h"
#include "hostapi/gs/gs_manager.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/gs/kernel_descriptor.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/img/image_services.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/win/gdiplus.h"
#include "render/animation/animation_view.h"
#include "render/animation/create_video_dlg.h"
#include "render/animation/frame_bitmap_copy.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/progress_dialog_pump.h"
#include "render/animation/render_progress.h"

namespace {

constexpr int kBitsPerPixel = 32;
constexpr int kBytesPerPixel = 4;
// How long the main thread rests between looks at a rendered frame that is still running.
constexpr auto kRenderWaitTurn = std::chrono::milliseconds(1);

struct FrameSize {
  int width = 0;
  int height = 0;
};

// A zeroed 32-bit image of the frame over a buffer of its own; null without imaging services.
std::unique_ptr<Rivo::Image> makeFrameImage(RyIntImgServices* services, FrameSize size) {
  if (services == nullptr) {
    return nullptr;
  }
  const std::size_t stride = Rivo::RgbModel(kBitsPerPixel).rowBytes(size.width);
  auto buffer = std::make_unique<std::uint8_t[]>(stride * std::size_t(size.height));
  auto image = services->createImage(std::move(buffer), size.width, size.height, stride, false);
  return image != nullptr && image->isValid() ? std::move(image) : nullptr;
}

// Keeps a graphics view on the dialog's device for one snapshot and takes it off afterwards.
class ViewOnDevice {
 public:
  ViewOnDevice(NyGsDevice& device, NyGsView& view) : device_(device), view_(view) {
    shown_ = view.device() == &device || device.add(&view);
  }
  ~ViewOnDevice() { device_.erase(&view_); }
  ViewOnDevice(const ViewOnDevice&) = delete;
  ViewOnDevice& operator=(const ViewOnDevice&) = delete;
  bool shown() const { return shown_; }

 private:
  NyGsDevice& device_;
  NyGsView& view_;
  bool shown_ = false;
};

// The view as the dialog's off-screen device shows it, with the fast shaded draw. The snapshot comes
// bottom-up: image row 0 is the bottom of the picture.
std::unique_ptr<Rivo::Image> drawShadedFrame(CMotionPathDlg& dialog, NyGsView* view, FrameSize size) {
  NyGsDevice* device = dialog.m_graphics.offScreenDevice;
  if (device == nullptr || view == nullptr) {
    return nullptr;
  }
  device->onSize(size.width, size.height);
  const ViewOnDevice onDevice(*device, *view);
  if (!onDevice.shown()) {
    return nullptr;
  }
  auto image = makeFrameImage(dialog.m_graphics.imagingServices, size);
  if (image == nullptr) {
    return nullptr;
  }
  device->setDeviceRenderer(NyGsDevice::kDefault);
  if (!device->getSnapShot(image.get(), NyGsDCPoint{0, 0})) {
    return nullptr;
  }
  return image;
}

// A kernel of the Glarion renderer, released with everything made for it (a render it still runs
// is stopped and waited for first).
class RenderKernel {
 public:
  explicit RenderKernel(NyGsManager* manager)
      : manager_(manager),
        kernel_(manager != nullptr ? manager->acquireGraphicsKernel(NyGsKernelDescriptor::k3DGlarionRendering)
                                   : nullptr) {}
  ~RenderKernel() { release(); }
  RenderKernel(const RenderKernel&) = delete;
  RenderKernel& operator=(const RenderKernel&) = delete;

  NyGsManager* manager() const { return manager_; }
  NyGsGraphicsKernel* kernel() const { return kernel_; }
  void release() {
    if (kernel_ != nullptr) {
      manager_->releaseGraphicsKernel(kernel_);
      kernel_ = nullptr;
    }
  }

 private:
  NyGsManager* manager_;
  NyGsGraphicsKernel* kernel_;
};

// A view of the current viewport onto model space, set to the animation view, covering the frame.
NyGsView* makeRenderView(RenderKernel& graphics, const NyDbObjectId& animationViewId, FrameSize size) {
  NyGsManager& manager = *graphics.manager();
  NyGsDevice* device = manager.createOffScreenDevice(graphics.kernel());
  if (device == nullptr) {
    return nullptr;
  }
  device->onSize(size.width, size.height);
  device->setDeviceRenderer(NyGsDevice::kFullRender);
  const int viewportNumber = getIntSysVar(L"CVPORT");
  NyGsView* view =
      manager.createViewportView(graphics.kernel(), viewportNumber, nygsViewportId(viewportNumber));
  if (view == nullptr) {
    return nullptr;
  }
  view->setViewport(NyGsDCRect{0, 0, size.width - 1, size.height - 1});
  if (ComputeAnimationView(animationViewId, *view) != 0) {
    return nullptr;
  }
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  if (database == nullptr) {
    return nullptr;
  }
  NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(database->modelSpaceId(), NyDb::kForRead);
  if (!modelSpace || !view->add(modelSpace.object(), manager.getDBModel(graphics.kernel()))) {
    return nullptr;
  }
  return view;
}

// The render runs on the renderer's threads; the main thread keeps the progress dialog answering
// meanwhile, so that its Cancel reaches the monitor.
void waitForRender(const NyGsView& view, CCreateVideoDlg* progressDialog) {
  while (view.isRendering()) {
    if (progressDialog != nullptr) {
      PumpProgressDialogMessages(*progressDialog);
    }
    std::this_thread::sleep_for(kRenderWaitTurn);
  }
}

// The frame rendered in full with the settings; null unless the render ran to its end. The image
// comes top-down: row 0 is the top of the picture.
std::unique_ptr<Rivo::Image> renderFrame(CMotionPathDlg& dialog, const NyDbObjectId& animationViewId,
                                         NyDbGlarionRenderSettings* settings, int frameIndex,
                                         FrameSize size) {
  RenderKernel graphics(dialog.m_graphics.manager);
  if (graphics.kernel() == nullptr) {
    return nullptr;
  }
  NyGsView* view = makeRenderView(graphics, animationViewId, size);
  if (view == nullptr) {
    return nullptr;
  }
  auto image = makeFrameImage(dialog.m_graphics.imagingServices, size);
  if (image == nullptr) {
    return nullptr;
  }
  CCreateVideoDlg* progressDialog = dialog.m_recording.progressDialog.get();
  CRenderProgress monitor(progressDialog, frameIndex);
  const NyGsDCRect wholeFrame{0, 0, size.width - 1, size.height - 1};
  if (!view->renderToImage(image.get(), settings, &monitor, wholeFrame)) {
    return nullptr;
  }
  waitForRender(*view, progressDialog);
  // Releasing the kernel waits for the render's last notice, so the monitor and the image outlive it.
  graphics.release();
  return monitor.renderCompleted() ? std::move(image) : nullptr;
}

}  // namespace

void RenderAnimationFrame(CMotionPathDlg& dialog, const NyDbObjectId& viewId, NyGsView* graphicsView,
                          bool rendered, NyDbGlarionRenderSettings* settings, Gdiplus::Bitmap& bitmap,
                          int frameIndex) {
  const FrameSize size{dialog.m_video.frameWidth, dialog.m_video.frameHeight};
  if (size.width <= 0 || size.height <= 0) {
    return;
  }
  const std::unique_ptr<Rivo::Image> image = rendered
                                                 ? renderFrame(dialog, viewId, settings, frameIndex, size)
                                                 : drawShadedFrame(dialog, graphicsView, size);
  if (image != nullptr) {
    copyIntoBitmap(*image, flipsRows(dialog.m_video.format, rendered), bitmap);
  }
}
