#pragma once
// Follows a rendered frame of a recording: its answer stops the render once the progress dialog was
// cancelled.
#include "hostapi/gs/render_progress_monitor.h"

class CCreateVideoDlg;

class CRenderProgress : public NyGsRenderProgressMonitor {
 public:
  CRenderProgress(CCreateVideoDlg* progressDialog, int frameIndex);

  bool onRenderProgress(int phase, float valueA, int valueB, int valueC, float valueD, int valueE) override;
  void onRenderTile(int x0, int y0, int x1, int y1, const unsigned char* pixels) override;
  void onRenderStatusChanged(int status) override;
  void onRenderStatistics(const NyGsRenderStatistics* statistics) override;
  bool rebuildsScene() override;
  bool wantsTileNotices() override;
  bool wantsCompletedImage() override;
  bool wantsRenderLog() override;

 private:
  CCreateVideoDlg* progressDialog_;
  int frameIndex_;
};
