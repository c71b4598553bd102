/*
 * Default answers of a render monitor, which asks for tile notices but for no scene rebuild,
 * completed image or log.
 */
#include "hostapi/gs/render_progress_monitor.h"

// The defaults: tiles wanted, nothing else.
NyGsRenderProgressMonitor::~NyGsRenderProgressMonitor() = default;

bool NyGsRenderProgressMonitor::rebuildsScene() {
  return false;
}

bool NyGsRenderProgressMonitor::wantsTileNotices() {
  return true;
}

bool NyGsRenderProgressMonitor::wantsCompletedImage() {
  return false;
}

bool NyGsRenderProgressMonitor::wantsRenderLog() {
  return false;
}
