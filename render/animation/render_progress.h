#pragma once
// Follows a rendered frame of a recording: its answer stops the render once the progress dialog was
// cancelled. The renderer calls it from its worker threads, where it touches no window; only a call
// on the main thread keeps the progress dialog's messages flowing.
#include <atomic>

#include "hostapi/gs/render_progress_monitor.h"

class CCreateVideoDlg;

class CRenderProgress : public NyGsRenderProgressMonitor {
 public:
  // Made on the main thread, which reads the progress dialog's frame text here.
  CRenderProgress(CCreateVideoDlg* progressDialog, int frameIndex);

  bool onRenderProgress(int phase, float valueA, int valueB, int valueC, float valueD, int valueE) override;
  void onRenderTile(int x0, int y0, int x1, int y1, const unsigned char* pixels) override;
  void onRenderStatusChanged(int status) override;
  void onRenderStatistics(const NyGsRenderStatistics* statistics) override;
  bool rebuildsScene() override;
  bool wantsTileNotices() override;
  bool wantsCompletedImage() override;
  bool wantsRenderLog() override;

  // Whether the render reported its end without a stop or a failure before it.
  bool renderCompleted() const { return completed_.load(); }

 private:
  CCreateVideoDlg* progressDialog_;
  int frameIndex_;
  // The number at the start of the progress dialog's frame text, as the main thread last read it.
  std::atomic<int> frameTextNumber_{0};
  std::atomic<bool> interrupted_{false};
  std::atomic<bool> completed_{false};
};
