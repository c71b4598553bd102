/*
 * Plays back a list of steps as calls to a progress monitor. The builder methods append steps,
 * start() resets the state of the run and plays them through run() and send(), and the outcome is
 * derived from the statuses sent. Pauses and resumes meet through one mutex and condition
 * variable, which also guard the recorded answers; the other values read across threads are
 * atomics. The steps themselves are not locked, so the script must be complete before start() and
 * left alone until wait() returns.
 */
#include "host/testkit/scripted_renderer.h"

#include <chrono>
#include <cstring>

namespace Korb::Testkit {

using Render::Bgra;
using Render::PixelRect;

// The release has to come before the join: a script waiting at a pause would otherwise never end,
// and wait() would block for good.
ScriptedRenderer::~ScriptedRenderer() {
  {
    const std::lock_guard lock(mutex_);
    released_ = true;
  }
  changed_.notify_all();
  wait();
}

ScriptedRenderer& ScriptedRenderer::progress(int phase, float valueA, int valueB, int valueC, float valueD,
                                             int valueE) {
  Step step;
  step.kind = Step::Progress;
  step.phase = phase;
  step.a = valueA;
  step.b = valueB;
  step.c = valueC;
  step.d = valueD;
  step.e = valueE;
  steps_.push_back(std::move(step));
  return *this;
}

ScriptedRenderer& ScriptedRenderer::tile(const PixelRect& rect, Bgra colour) {
  Step step;
  step.kind = Step::Tile;
  step.rect = rect;
  step.pixels.resize(size_t(rect.width() * rect.height()) * 4);
  // Each pixel is the four bytes of the colour as it lies in memory, so the buffer has no padding
  // between rows.
  for (size_t i = 0; i < step.pixels.size(); i += 4) std::memcpy(&step.pixels[i], &colour, 4);
  steps_.push_back(std::move(step));
  return *this;
}

ScriptedRenderer& ScriptedRenderer::status(int status) {
  Step step;
  step.kind = Step::Status;
  step.status = status;
  steps_.push_back(std::move(step));
  return *this;
}

ScriptedRenderer& ScriptedRenderer::statistics(const NyGsRenderStatistics& statistics) {
  Step step;
  step.kind = Step::Statistics;
  step.record = statistics;
  steps_.push_back(std::move(step));
  return *this;
}

ScriptedRenderer& ScriptedRenderer::pause() {
  // A default Step has the kind Pause.
  steps_.push_back(Step{});
  return *this;
}

ScriptedRenderer& ScriptedRenderer::typicalRender(const std::vector<PixelRect>& tiles,
                                                  const NyGsRenderStatistics& stats) {
  status(kRenderRunning);
  const int count = int(tiles.size());
  for (int i = 0; i < count; ++i) {
    tile(tiles[size_t(i)], Bgra{40, 120, 200, 255});
    // The percentage counts finished tiles: with four tiles the reports are 25, 50, 75 and 100.
    // With no tiles the loop is skipped and nothing is divided by zero.
    progress(kRenderPhaseRendering, 100.0f * float(i + 1) / float(count), count, i + 1, 0.01f * float(i + 1),
             1);
  }
  statistics(stats);
  return status(kRenderFinished);
}

int ScriptedRenderer::start(Render::RenderRequest request, NyGsRenderProgressMonitor& monitor) {
  // The previous script must have ended before the fields below are rewritten, since its thread
  // reads them without a lock. If it is still at a pause, this blocks until another thread resumes
  // it.
  wait();
  ++startCount_;
  // A refused start is counted too, but leaves the answers and the notice count of the previous
  // run in place.
  if (refusal_ != kRenderRunning) {
    outcome_ = refusal_;
    return refusal_;
  }
  const PixelRect frame = Render::frameOf(request.view);
  const std::optional<Render::TargetPlacement> placement =
      Render::placeTarget(request.target, request.region.value_or(frame), frame);
  // Without a placement the tiles still go to the monitor; only the copy into the target is left
  // out.
  writesTarget_ = placement.has_value();
  if (placement) placement_ = *placement;
  target_ = request.target;
  outcome_ = kRenderRunning;
  lastFailure_ = 0;
  stopRequested_ = false;
  noticesSent_ = 0;
  {
    const std::lock_guard lock(mutex_);
    answers_.clear();
    // Resumes given before start() are dropped; those given afterwards count, even ahead of the
    // pause they release.
    resumes_ = 0;
  }
  if (thread_ == ScriptThread::Caller) {
    run(monitor);
  } else {
    // The thread keeps a reference to the monitor, so the monitor, and the target's memory too,
    // must live until wait() has returned.
    worker_ = std::thread([this, &monitor] { run(monitor); });
  }
  return kRenderRunning;
}

void ScriptedRenderer::wait() {
  if (worker_.joinable()) worker_.join();
}

void ScriptedRenderer::run(NyGsRenderProgressMonitor& monitor) {
  {
    const std::lock_guard lock(mutex_);
    reportingThread_ = std::this_thread::get_id();
  }
  for (const Step& step : steps_) {
    if (!send(monitor, step)) {
      // Reporting stopped first makes it the remembered failure, so the finished status that
      // follows leaves the outcome at stopped.
      noteStatus(kRenderStopped);
      monitor.onRenderStatusChanged(kRenderStopped);
      noteStatus(kRenderFinished);
      monitor.onRenderStatusChanged(kRenderFinished);
      noticesSent_ += 2;
      return;
    }
  }
}

bool ScriptedRenderer::send(NyGsRenderProgressMonitor& monitor, const Step& step) {
  // Checked before the step as well as after it, so that a stop requested from another thread, for
  // instance during a pause, holds back the next notice.
  if (stopWhenAsked_ && stopRequested_) return false;
  switch (step.kind) {
    case Step::Progress: {
      const bool answer = monitor.onRenderProgress(step.phase, step.a, step.b, step.c, step.d, step.e);
      {
        // The lock is taken only after the monitor has returned, so the monitor may itself call
        // methods that lock, such as progressAnswers().
        const std::lock_guard lock(mutex_);
        answers_.push_back(answer);
      }
      if (answer) stopRequested_ = true;
      break;
    }
    case Step::Tile:
      // The target is filled before the notice, so a monitor that looks at it finds the tile's
      // pixels there.
      writeTile(step);
      monitor.onRenderTile(step.rect.x0, step.rect.y0, step.rect.x1, step.rect.y1, step.pixels.data());
      break;
    case Step::Status:
      noteStatus(step.status);
      monitor.onRenderStatusChanged(step.status);
      break;
    case Step::Statistics: {
      const NyGsRenderStatistics record = step.record;
      monitor.onRenderStatistics(&record);
      break;
    }
    case Step::Pause:
      waitAtPause();
      // Returns early because a pause is no notice and must not be counted.
      return true;
  }
  ++noticesSent_;
  return !(stopWhenAsked_ && stopRequested_);
}

// The outcome follows what was reported: a failure or a stop before the end is how it ended.
void ScriptedRenderer::noteStatus(int status) {
  if (status == kRenderFinished) {
    outcome_ = lastFailure_ != 0 ? lastFailure_ : kRenderFinished;
  } else if (status != kRenderRunning) {
    lastFailure_ = status;
  }
}

void ScriptedRenderer::waitAtPause() {
  // On the calling thread start() has not returned yet, so waiting here could block the very
  // thread that would call resume().
  if (thread_ == ScriptThread::Caller) return;
  std::unique_lock lock(mutex_);
  paused_ = true;
  changed_.notify_all();
  // Resumes are counted rather than flagged: two given early let the next two pauses pass. Release
  // lets all pauses pass without using any up.
  changed_.wait(lock, [&] { return resumes_ > 0 || released_; });
  if (resumes_ > 0) --resumes_;
  paused_ = false;
}

bool ScriptedRenderer::waitUntilPaused() {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return paused_; });
}

void ScriptedRenderer::resume() {
  {
    const std::lock_guard lock(mutex_);
    ++resumes_;
  }
  changed_.notify_all();
}

void ScriptedRenderer::writeTile(const Step& tile) const {
  if (!writesTarget_) return;
  const int64_t left = int64_t(tile.rect.x0) - placement_.left;
  // Rows in the target run downwards while y runs upwards, and y1 is inclusive: with top at 99, a
  // tile from y 0 to 9 fills rows 90 to 99. The 64-bit arithmetic keeps the differences from
  // overflowing.
  const int64_t firstRow = int64_t(placement_.top) - tile.rect.y1;
  const int64_t lastRow = int64_t(placement_.top) - tile.rect.y0;
  // A tile that is partly outside the target is skipped whole, not clipped.
  if (left < 0 || left + tile.rect.width() > target_.width || firstRow < 0 || lastRow >= target_.height)
    return;
  const size_t rowBytes = size_t(tile.rect.width()) * 4;
  for (int64_t row = firstRow; row <= lastRow; ++row) {
    std::memcpy(target_.row(int(row)) + left * 4, tile.pixels.data() + size_t(row - firstRow) * rowBytes,
                rowBytes);
  }
}

std::vector<bool> ScriptedRenderer::progressAnswers() const {
  const std::lock_guard lock(mutex_);
  return answers_;
}

std::thread::id ScriptedRenderer::reportingThread() const {
  const std::lock_guard lock(mutex_);
  return reportingThread_;
}

}  // namespace Korb::Testkit
