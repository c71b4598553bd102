#pragma once
// A render monitor that wants nothing told: for the host's own renders (shaded views, swatches),
// which no window follows.
#include "hostapi/gs/render_progress_monitor.h"

namespace Korb::Gs {

class QuietMonitor final : public NyGsRenderProgressMonitor {
 public:
  bool onRenderProgress(int, float, int, int, float, int) override { return false; }
  void onRenderTile(int, int, int, int, const unsigned char*) override {}
  void onRenderStatusChanged(int) override {}
  void onRenderStatistics(const NyGsRenderStatistics*) override {}
  bool wantsTileNotices() override { return false; }
};

}  // namespace Korb::Gs
