#pragma once
// A renderer for tests: instead of rendering, it reports a chosen sequence of notices to the monitor,
// on the calling thread (inside start) or from a thread of its own, so a test reaches every way a
// monitor can be called. Tiles are filled with a plain colour and also written into the request's
// target when it has the region's or the frame's size.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "host/gs/render_engine.h"

namespace Korb::Testkit {

enum class ScriptThread { Caller, Worker };

class ScriptedRenderer final : public Render::RenderEngine {
 public:
  ScriptedRenderer() = default;
  // Releases any pause and waits for the script's thread.
  ~ScriptedRenderer() override;
  ScriptedRenderer(const ScriptedRenderer&) = delete;
  ScriptedRenderer& operator=(const ScriptedRenderer&) = delete;

  // The script, in the order the notices are to be sent.
  ScriptedRenderer& progress(int phase, float valueA, int valueB, int valueC, float valueD, int valueE);
  ScriptedRenderer& tile(const Render::PixelRect& rect, Render::Bgra colour);
  ScriptedRenderer& status(int status);
  ScriptedRenderer& statistics(const NyGsRenderStatistics& statistics);
  // From its own thread the script waits here until resume(); on the calling thread it goes on.
  ScriptedRenderer& pause();
  // The usual render: status 0, the tiles (each followed by its progress), statistics, status 2.
  ScriptedRenderer& typicalRender(const std::vector<Render::PixelRect>& tiles,
                                  const NyGsRenderStatistics& stats);

  void reportOn(ScriptThread thread) { thread_ = thread; }
  // start answers this status and reports nothing.
  void refuseWith(int status) { refusal_ = status; }
  // When set, a progress answer of true (or requestStop) skips the rest of the script and reports
  // status 3, then 2, as a renderer that honours the stop.
  void stopWhenAsked(bool stop) { stopWhenAsked_ = stop; }

  int start(Render::RenderRequest request, NyGsRenderProgressMonitor& monitor) override;
  void requestStop() override { stopRequested_ = true; }
  void wait() override;
  int outcome() const override { return outcome_; }

  // Blocks until the script's thread waits at a pause (false after ten seconds without).
  bool waitUntilPaused();
  // Lets the script go on past one pause (now or, when it has not reached one yet, at the next).
  void resume();

  // What happened: the monitor's progress answers, the notices sent, the thread that sent them.
  std::vector<bool> progressAnswers() const;
  int noticesSent() const { return noticesSent_; }
  std::thread::id reportingThread() const;
  int startCount() const { return startCount_; }

 private:
  // One notice of the script; the fields of its kind are used.
  struct Step {
    enum Kind { Progress, Tile, Status, Statistics, Pause } kind = Pause;
    int phase = 0;
    float a = 0, d = 0;
    int b = 0, c = 0, e = 0;
    Render::PixelRect rect;
    std::vector<unsigned char> pixels;
    int status = 0;
    NyGsRenderStatistics record;
  };

  void run(NyGsRenderProgressMonitor& monitor);
  bool send(NyGsRenderProgressMonitor& monitor, const Step& step);  // false: a stop was asked
  void waitAtPause();
  void writeTile(const Step& tile) const;
  void noteStatus(int status);

  std::vector<Step> steps_;
  ScriptThread thread_ = ScriptThread::Caller;
  int refusal_ = kRenderRunning;
  bool stopWhenAsked_ = false;
  std::atomic<bool> stopRequested_{false};
  std::atomic<int> outcome_{kRenderFinished};
  std::atomic<int> noticesSent_{0};
  std::atomic<int> startCount_{0};
  int lastFailure_ = 0;

  Render::RenderTarget target_;
  Render::TargetPlacement placement_;
  bool writesTarget_ = false;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool paused_ = false;
  int resumes_ = 0;  // resumes not yet used by a pause
  bool released_ = false;
  std::vector<bool> answers_;
  std::thread::id reportingThread_;
  std::thread worker_;
};

}  // namespace Korb::Testkit
