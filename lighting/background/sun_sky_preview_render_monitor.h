#pragma once
// The monitor of a sky preview's render: it stops the render when asked and, once the render has
// finished, has the preview take its image.
#include <atomic>

#include "hostapi/gs/render_progress_monitor.h"

class NyBackgroundPreviewByGsImp;

class NySunSkyPreviewRenderMonitor : public NyGsRenderProgressMonitor {
 public:
  explicit NySunSkyPreviewRenderMonitor(NyBackgroundPreviewByGsImp& owner) : owner_(owner) {}
  ~NySunSkyPreviewRenderMonitor() override;

  bool onRenderProgress(int phase, float valueA, int valueB, int valueC, float valueD, int valueE) override;
  void onRenderTile(int x0, int y0, int x1, int y1, const unsigned char* pixels) override;
  // Status 2 copies the finished image and hands it over first, and only then tells that the render
  // has finished, so a waiting caller never starts the next render, or frees the image or the
  // preview, while the monitor still works on them.
  void onRenderStatusChanged(int status) override;
  void onRenderStatistics(const NyGsRenderStatistics* statistics) override;
  bool rebuildsScene() override { return false; }
  bool wantsTileNotices() override { return true; }
  bool wantsCompletedImage() override { return true; }
  bool wantsRenderLog() override { return false; }

  unsigned status() const { return status_; }
  bool abortRequested() const { return abort_; }
  // Before a render starts: it runs until its finished status.
  void renderStarting() { status_ = kRenderRunning; }
  // Asks a running render to stop and waits, a millisecond between looks, for its finished status.
  void stopAndWait();

 private:
  NyBackgroundPreviewByGsImp& owner_;
  std::atomic<unsigned> status_{kRenderFinished};
  std::atomic<bool> abort_{false};
};
