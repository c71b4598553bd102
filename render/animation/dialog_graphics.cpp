#include "render/animation/dialog_graphics.h"

#include <array>

#include "hostapi/gs/graphics_kernel.h"
#include "hostapi/gs/gs_device.h"
#include "hostapi/gs/gs_manager.h"
#include "hostapi/gs/kernel_descriptor.h"
#include "hostapi/img/image_services.h"
#include "hostapi/img/korb_palette.h"
#include "render/animation/motion_path_dlg.h"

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

bool InitDialogGraphics(CMotionPathDlg& dialog) {
  // A window shown again after a cancelled pick initialises anew; the kernel of its first showing
  // would otherwise never be released.
  ReleaseDialogGraphics(dialog);
  dialog.m_graphicsManager = nygsGetGsManager();
  if (dialog.m_graphicsManager == nullptr) {
    return false;
  }
  NyGsManager& manager = *dialog.m_graphicsManager;
  dialog.m_graphicsKernel = manager.acquireGraphicsKernel(NyGsKernelDescriptor::k3DDrawing);
  dialog.m_offScreenDevice = manager.createOffScreenDevice(dialog.m_graphicsKernel);
  dialog.m_imagingServices = getImageServices();
  dialog.m_graphicsModel = manager.getDBModel(dialog.m_graphicsKernel);
  if (dialog.m_offScreenDevice != nullptr) {
    giveHostPalette(*dialog.m_offScreenDevice);
  }
  return true;
}

void ReleaseDialogGraphics(CMotionPathDlg& dialog) {
  dialog.m_offScreenDevice = nullptr;
  dialog.m_graphicsModel = nullptr;
  if (dialog.m_graphicsKernel != nullptr && dialog.m_graphicsManager != nullptr) {
    dialog.m_graphicsManager->releaseGraphicsKernel(dialog.m_graphicsKernel);
  }
  dialog.m_graphicsKernel = nullptr;
}
