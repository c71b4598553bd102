/*
 * Passes a render's notices to its monitor, holding one mutex throughout each call. The monitor
 * must therefore not call back into the channel from a notice, as the mutex is not recursive.
 */
#include "host/gs/raycast/render_monitor_channel.h"

namespace Korb::Render {

void MonitorChannel::status(int status) {
  const std::lock_guard lock(mutex_);
  monitor_.onRenderStatusChanged(status);
}

bool MonitorChannel::started(float seconds) {
  const std::lock_guard lock(mutex_);
  return progress(kRenderPhasePreparing, seconds);
}

bool MonitorChannel::tileFinished(const PixelRect& tile, const unsigned char* pixels, float seconds) {
  const std::lock_guard lock(mutex_);
  // Counted before reporting, so the progress includes this tile.
  ++tilesFinished_;
  if (tileNotices_) monitor_.onRenderTile(tile.x0, tile.y0, tile.x1, tile.y1, pixels);
  return progress(kRenderPhaseRendering, seconds);
}

void MonitorChannel::statistics(const NyGsRenderStatistics& statistics) {
  const std::lock_guard lock(mutex_);
  monitor_.onRenderStatistics(&statistics);
}

int MonitorChannel::tilesFinished() const {
  const std::lock_guard lock(mutex_);
  return tilesFinished_;
}

// Expects the caller to hold the mutex. Three of eight tiles give 37.5 percent; a render without
// tiles reports 100.
bool MonitorChannel::progress(int phase, float seconds) {
  const float percent =
      facts_.tileCount > 0 ? 100.0f * float(tilesFinished_) / float(facts_.tileCount) : 100.0f;
  return monitor_.onRenderProgress(phase, percent, facts_.tileCount, tilesFinished_, seconds,
                                   facts_.samplesPerPixel);
}

}  // namespace Korb::Render
