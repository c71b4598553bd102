#pragma once
// The progress monitor of a document's renders. The graphics system reports to it, often from its
// own threads: every report goes on, on the calling thread, to the render data reactors the host's
// other modules registered; what must happen on the main thread (showing the image, the error
// dialogs, the render's finish) happens at once on the main thread and is queued as an event
// otherwise. From another thread the monitor touches no window and no drawing.
//
// A render ends with exactly one finish: the first failure (4 to 7) ends it at once, and the end
// (status 2) that may follow finishes nothing more; without a failure the end finishes it, as
// stopped when a stop was reported, else as finished. An end or a failure reported on the main
// thread (inside the run call) is noted for the start to finish at once; one from another thread
// queues the one event that finishes it.
#include <atomic>
#include <cstdint>

#include "hostapi/gs/render_progress_monitor.h"

class DocRenderContext;

namespace Glarion {

// The monitor's status before a render has reported anything: render unavailable.
inline constexpr int kRenderStatusUnavailable = 7;
// The phase before a render has reported one.
inline constexpr int kRenderPhaseNone = 5;

class NyRenderMonitor : public NyGsRenderProgressMonitor {
 public:
  explicit NyRenderMonitor(DocRenderContext& context) : context_(context) {}
  NyRenderMonitor(const NyRenderMonitor&) = delete;
  NyRenderMonitor& operator=(const NyRenderMonitor&) = delete;

  bool onRenderProgress(int phase, float valueA, int valueB, int valueC, float valueD, int valueE) override;
  void onRenderTile(int x0, int y0, int x1, int y1, const unsigned char* pixels) override;
  void onRenderStatusChanged(int status) override;
  void onRenderStatistics(const NyGsRenderStatistics* statistics) override;
  bool rebuildsScene() override { return true; }
  bool wantsTileNotices() override { return isForwardingEnabled(); }
  bool wantsCompletedImage() override { return true; }
  bool wantsRenderLog() override { return false; }

  // Before each run: status 7, the last values 0, phase 5, no stop, failure or end noted. The
  // forwarding flag and the statistics stay.
  void resetForRun();

  DocRenderContext& context() const { return context_; }
  int status() const { return status_.load(); }
  // While off, nothing but status changes reaches the render data reactors.
  bool isForwardingEnabled() const { return forwarding_.load(); }
  void stopForwarding() { forwarding_.store(false); }
  // The last statistics the graphics system reported.
  const NyGsRenderStatistics& statistics() const { return statistics_; }

  // Whether the render's end (status 2, or its first failure) came on the main thread.
  bool endedOnMainThread() const { return endedOnMainThread_.load(); }
  // How the render ended: 2 finished, 3 stopped, or its first failure (4 to 7); 0 before the end.
  int endStatus() const { return endStatus_.load(); }

  // The last values reported, for whoever follows the render.
  int lastPhase() const { return lastPhase_; }
  double lastValueA() const { return lastValueA_; }
  std::int32_t lastValueB() const { return lastValueB_; }
  std::int32_t lastValueC() const { return lastValueC_; }
  double lastValueD() const { return lastValueD_; }
  std::int32_t lastValueE() const { return lastValueE_; }

 private:
  void onRenderEnded();
  void onRenderFailed(int status);

  DocRenderContext& context_;
  std::atomic<int> status_{kRenderStatusUnavailable};
  // The last values are written by the notices only, which never overlap.
  double lastValueA_ = 0;
  double lastValueD_ = 0;
  std::int32_t lastValueC_ = 0;
  std::int32_t lastValueB_ = 0;
  NyGsRenderStatistics statistics_{};
  std::int32_t lastValueE_ = 0;
  int lastPhase_ = kRenderPhaseNone;
  std::atomic<bool> forwarding_{true};
  std::atomic<bool> stopNoted_{false};
  std::atomic<int> failure_{0};
  std::atomic<int> endStatus_{0};
  std::atomic<bool> endedOnMainThread_{false};
};

}  // namespace Glarion
