/*
 * Declares who owns what in the off-screen graphics system. A kernel holds its devices and views
 * by unique pointer and its one model by value; a device merely refers to views, and each part
 * refers back to its kernel. Pointers given out by the kernel thus stay good until that part or
 * the whole kernel is deleted.
 */
#pragma once
// The stand-in's graphics kernel, off-screen device and model (see hostapi/gs). A kernel owns what
// is made for it.
#include <memory>
#include <vector>

#include "hostapi/gs/graphics_kernel.h"
#include "hostapi/gs/gs_device.h"
#include "hostapi/gs/gs_model.h"

namespace Korb::Gs {

class GraphicsView;

class OffScreenDevice final : public NyGsDevice {
 public:
  explicit OffScreenDevice(NyGsGraphicsKernel& kernel) : kernel_(kernel) {}
  ~OffScreenDevice() override;

  NyGsGraphicsKernel* graphicsKernel() const override { return &kernel_; }
  void setBackgroundMode(int mode) override { backgroundMode_ = mode; }
  int backgroundMode() const override { return backgroundMode_; }
  void setDeviceRenderer(int rendererType) override { renderer_ = rendererType; }
  int deviceRenderer() const override { return renderer_; }
  void setLogicalPalette(const PALETTEENTRY* entries, int count) override;
  std::vector<PALETTEENTRY> logicalPalette() const override { return palette_; }
  void onSize(int width, int height) override;
  int width() const override { return width_; }
  int height() const override { return height_; }
  bool add(NyGsView* view) override;
  bool erase(NyGsView* view) override;
  void eraseAll() override;
  int viewCount() const override { return int(views_.size()); }
  bool getSnapShot(Rivo::Image* image, const NyGsDCPoint& offset) override;

 private:
  // Held by reference, so the device must not outlive its kernel.
  NyGsGraphicsKernel& kernel_;
  int backgroundMode_ = kViewBackground;
  int renderer_ = kDefault;
  std::vector<PALETTEENTRY> palette_;
  // Zero until onSize() is called; getSnapShot() refuses a device without width or height.
  int width_ = 0;
  int height_ = 0;
  // Not owned. Kept in the order added, which is also the drawing order, so a later view covers an
  // earlier one where they overlap.
  std::vector<GraphicsView*> views_;
};

class DatabaseModel final : public NyGsModel {
 public:
  explicit DatabaseModel(NyGsGraphicsKernel& kernel) : kernel_(kernel) {}
  NyGsGraphicsKernel* graphicsKernel() const override { return &kernel_; }

 private:
  NyGsGraphicsKernel& kernel_;
};

class GraphicsKernel final : public NyGsGraphicsKernel {
 public:
  explicit GraphicsKernel(const NyGsKernelDescriptor& descriptor);
  // Views go first: their renders stop before anything else is deleted.
  ~GraphicsKernel() override;

  const NyGsKernelDescriptor& descriptor() const override { return descriptor_; }
  NyGsView* createView() override;
  void deleteView(NyGsView* view) override;

  GraphicsView* findView(const NyGsView* view) const;
  NyGsDevice* createDevice();
  NyGsModel* model() { return &model_; }

 private:
  NyGsKernelDescriptor descriptor_;
  // The kernel is still being built when it is passed here, which works because the model only
  // stores the reference.
  DatabaseModel model_{*this};
  // Held by pointer so that addresses already handed out survive the growth of the vector.
  std::vector<std::unique_ptr<OffScreenDevice>> devices_;
  std::vector<std::unique_ptr<GraphicsView>> views_;
};

}  // namespace Korb::Gs
