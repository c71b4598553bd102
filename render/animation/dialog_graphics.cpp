#include "render/animation/dialog_graphics.h"

#include <array>

#include "hostapi/gs/graphics_kernel.h"
#include "hostapi/gs/gs_device.h"
#include "hostapi/gs/gs_manager.h"
#include "hostapi/gs/kernel_descriptor.h"
#include "hostapi/img/image_services.h"
#include "hostapi/img/korb_palette.h"

namespace {

constexpr int kPaletteSize = 256;

// The host's palette, every entry flagged 255, for devices that show 256 colours.
void giveHostPalette(NyGsDevice& device) {
  std::array<PALETTEENTRY, kPaletteSize> entries{};
  const UINT copied = GetPaletteEntries(GetKorbPaletteHandle(), 0, kPaletteSize, entries.data());
  if (copied == 0) {
    return;
  }
  for (PALETTEENTRY& entry : entries) {
    entry.peFlags = 255;
  }
  device.setLogicalPalette(entries.data(), int(copied));
}

}  // namespace

bool InitDialogGraphics(DialogGraphics& graphics) {
  // A window shown again after a cancelled pick initialises anew; the kernel of its first showing
  // would otherwise never be released.
  ReleaseDialogGraphics(graphics);
  graphics.manager = nygsGetGsManager();
  if (graphics.manager == nullptr) {
    return false;
  }
  NyGsManager& manager = *graphics.manager;
  graphics.kernel = manager.acquireGraphicsKernel(NyGsKernelDescriptor::k3DDrawing);
  graphics.offScreenDevice = manager.createOffScreenDevice(graphics.kernel);
  graphics.imagingServices = getImageServices();
  graphics.model = manager.getDBModel(graphics.kernel);
  if (graphics.offScreenDevice != nullptr) {
    giveHostPalette(*graphics.offScreenDevice);
  }
  return true;
}

void ReleaseDialogGraphics(DialogGraphics& graphics) {
  graphics.offScreenDevice = nullptr;
  graphics.model = nullptr;
  if (graphics.kernel != nullptr && graphics.manager != nullptr) {
    graphics.manager->releaseGraphicsKernel(graphics.kernel);
  }
  graphics.kernel = nullptr;
}
