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
  dialog.m_graphics.manager = nygsGetGsManager();
  if (dialog.m_graphics.manager == nullptr) {
    return false;
  }
  NyGsManager& manager = *dialog.m_graphics.manager;
  dialog.m_graphics.kernel = manager.acquireGraphicsKernel(NyGsKernelDescriptor::k3DDrawing);
  dialog.m_graphics.offScreenDevice = manager.createOffScreenDevice(dialog.m_graphics.kernel);
  dialog.m_graphics.imagingServices = getImageServices();
  dialog.m_graphics.model = manager.getDBModel(dialog.m_graphics.kernel);
  if (dialog.m_graphics.offScreenDevice != nullptr) {
    giveHostPalette(*dialog.m_graphics.offScreenDevice);
  }
  return true;
}

void ReleaseDialogGraphics(CMotionPathDlg& dialog) {
  dialog.m_graphics.offScreenDevice = nullptr;
  dialog.m_graphics.model = nullptr;
  if (dialog.m_graphics.kernel != nullptr && dialog.m_graphics.manager != nullptr) {
    dialog.m_graphics.manager->releaseGraphicsKernel(dialog.m_graphics.kernel);
  }
  dialog.m_graphics.kernel = nullptr;
}
