/*
 * Lets one thread stop a render that reports from another: the abort flag set by stopAndWait is
 * what the progress callback returns, and the finished status, stored after the image is handed
 * over, is what ends the wait.
 */
#include "lighting/background/sun_sky_preview_render_monitor.h"

#include <chrono>
#include <thread>

#include "lighting/background/background_preview_by_gs.h"

NySunSkyPreviewRenderMonitor::~NySunSkyPreviewRenderMonitor() = default;

bool NySunSkyPreviewRenderMonitor::onRenderProgress(int, float, int, int, float, int) {
  return abort_;
}

void NySunSkyPreviewRenderMonitor::onRenderTile(int, int, int, int, const unsigned char*) {}

void NySunSkyPreviewRenderMonitor::onRenderStatusChanged(int status) {
  if (status != kRenderFinished) {
    status_ = unsigned(status);
    return;
  }
  // Cleared before the finished status is stored, so the next render does not start already
  // aborted.
  abort_ = false;
  owner_.keepFinishedImage();
  owner_.handOverFinishedImage();
  // The last the monitor does: from here the main thread may go on, and tear the preview down.
  status_ = kRenderFinished;
}

void NySunSkyPreviewRenderMonitor::onRenderStatistics(const NyGsRenderStatistics*) {}

void NySunSkyPreviewRenderMonitor::stopAndWait() {
  if (status_ == kRenderFinished) return;
  abort_ = true;
  while (status_ != kRenderFinished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
