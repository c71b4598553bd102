#pragma once
// The way from a render's worker threads to its monitor: one notice at a time, so the monitor never
// sees two at once, and tiles counted in the order they are reported.
#include <mutex>

#include "host/gs/raycast/render_pixel_rect.h"
#include "hostapi/gs/render_progress_monitor.h"

namespace Korb::Render {

// What the progress notices report besides the tile count.
struct ProgressFacts {
  int tileCount = 0;
  int samplesPerPixel = 0;
};

class MonitorChannel {
 public:
  MonitorChannel(NyGsRenderProgressMonitor& monitor, ProgressFacts facts, bool tileNotices)
      : monitor_(monitor), facts_(facts), tileNotices_(tileNotices) {}

  void status(int status);
  // The progress before the first tile; true asks to stop.
  bool started(float seconds);
  // A finished tile and the progress after it; true asks to stop.
  bool tileFinished(const PixelRect& tile, const unsigned char* pixels, float seconds);
  void statistics(const NyGsRenderStatistics& statistics);
  int tilesFinished() const;

 private:
  bool progress(int phase, float seconds);

  NyGsRenderProgressMonitor& monitor_;
  const ProgressFacts facts_;
  const bool tileNotices_;
  mutable std::mutex mutex_;
  int tilesFinished_ = 0;
};

}  // namespace Korb::Render
