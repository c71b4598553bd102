/*
 * Turns the graphics system's reports into notices for the render data reactors and into the
 * finish of the render. Progress reports are compared with the last values kept, status reports
 * lead to the end or failure path, and those two paths agree through the atomic members on which
 * of them finishes the render. resetForRun has to come before each run, because a failure code
 * left from the run before would keep the new one from finishing.
 */
#include "render/render_monitor.h"

#include <cstring>

#include "core/main_thread.h"
#include "hostapi/scene/render_global.h"
#include "render/doc_render_context.h"
#include "render/render_data_reactor.h"
#include "render/render_error_dialog.h"
#include "render/render_event_dispatch.h"
#include "render/render_image_display.h"
#include "render/render_job.h"

namespace Glarion {

namespace {

// A NaN never equals what was stored, so it is handed on every time.
bool differs(double stored, float value) {
  // The stored value was itself widened from a float, so the comparison is exact: 0.1f stored and
  // 0.1f reported again count as equal.
  return !(static_cast<double>(value) == stored);
}

}  // namespace

// The tile count has to fall back to 0 here: after a run that ended at 40, the counts 1 to 39 of
// the next one would be held back by onRenderProgress.
void NyRenderMonitor::resetForRun() {
  status_.store(kRenderStatusUnavailable);
  lastValueA_ = 0;
  lastValueB_ = 0;
  lastValueC_ = 0;
  lastValueD_ = 0;
  lastValueE_ = 0;
  lastPhase_ = kRenderPhaseNone;
  stopNoted_.store(false);
  failure_.store(0);
  endStatus_.store(0);
  endedOnMainThread_.store(false);
}

bool NyRenderMonitor::onRenderProgress(int phase, float valueA, int valueB, int valueC, float valueD,
                                       int valueE) {
  // With forwarding off the last values stay as they were, but a cancel request still gets
  // through.
  if (!isForwardingEnabled()) {
    return context_.isCancelRequested();
  }
  if (phase != lastPhase_) {
    lastPhase_ = phase;
    context_.forEachRenderDataReactor([&](RenderDataReactor* r) { r->phaseChanged(phase); });
  }
  if (valueE != lastValueE_) {
    lastValueE_ = valueE;
    context_.forEachRenderDataReactor([&](RenderDataReactor* r) { r->valueEChanged(valueE); });
  }
  bool stopAsked = false;
  if (differs(lastValueA_, valueA)) {
    lastValueA_ = valueA;
    // The reactor is called on the left of the ||, so each one hears the value even after another
    // has asked to stop.
    context_.forEachRenderDataReactor(
        [&](RenderDataReactor* r) { stopAsked = r->valueAChanged(valueA) || stopAsked; });
  }
  if (valueB != lastValueB_) {
    lastValueB_ = valueB;
    context_.forEachRenderDataReactor([&](RenderDataReactor* r) { r->valueBChanged(valueB); });
  }
  // The tiles done never fall during one render; an equal count is told again.
  if (valueC >= lastValueC_) {
    lastValueC_ = valueC;
    context_.forEachRenderDataReactor([&](RenderDataReactor* r) { r->valueCReached(valueC); });
  }
  if (differs(lastValueD_, valueD)) {
    lastValueD_ = valueD;
    context_.forEachRenderDataReactor([&](RenderDataReactor* r) { r->valueDChanged(valueD); });
  }
  return context_.isCancelRequested() || stopAsked;
}

void NyRenderMonitor::onRenderTile(int x0, int y0, int x1, int y1, const unsigned char* pixels) {
  // After resetForRun the status is unavailable, so a tile that arrives before the running status
  // is dropped, as is one after a later status.
  if (status() != kRenderRunning || !isForwardingEnabled()) {
    return;
  }
  context_.forEachRenderDataReactor([&](RenderDataReactor* r) { r->tileRendered(x0, y0, x1, y1, pixels); });
  RenderJob* job = context_.currentJob();
  if (job == nullptr || renderDestination(*job) != NyDbRenderGlobal::kViewport) {
    return;
  }
  if (isMainThread()) {
    displayRenderImage(*job);
  } else {
    postRenderEvent(context_, {kRenderEventShowImage, kRenderRunning});
  }
}

void NyRenderMonitor::onRenderStatusChanged(int status) {
  // The exchange stores and compares in one step, so two threads that report the same new status
  // tell the reactors once.
  if (status_.exchange(status) != status) {
    context_.forEachRenderDataReactor([&](RenderDataReactor* r) { r->statusChanged(status); });
  }
  switch (status) {
    case kRenderFinished:
      onRenderEnded();
      break;
    case kRenderStopped:
      // Only noted: the finish waits for the finished status that follows, and onRenderEnded then
      // gives 3 instead of 2.
      stopNoted_.store(true);
      break;
    case kRenderSoftOutOfMemory:
      // The request makes the next onRenderProgress return true, which asks the renderer to stop.
      context_.setCancelRequested(true);
      onRenderFailed(status);
      break;
    case kRenderNothingToRender:
    case kRenderOutOfMemory:
    case kRenderUnavailable:
      onRenderFailed(status);
      break;
    default:
      break;
  }
}

void NyRenderMonitor::onRenderFailed(int status) {
  // The first failure ends the render; what the graphics system reports after it finishes nothing.
  int none = 0;
  // Only a 0 is replaced: a 5 that follows a 4 leaves the 4 and shows no second dialog.
  if (!failure_.compare_exchange_strong(none, status)) {
    return;
  }
  // Stored before the flag is set or the event queued, so whoever learns of the end finds its
  // status in place.
  endStatus_.store(status);
  if (isMainThread()) {
    showRenderErrorDialog(status);
    endedOnMainThread_.store(true);
  } else {
    postRenderEvent(context_, {kRenderEventFailed, status});
  }
}

void NyRenderMonitor::onRenderEnded() {
  // Cleared before the finish can run, so the next render starts without them.
  const bool stopped = stopNoted_.exchange(false);
  context_.setCancelRequested(false);
  // Tested after both flags are cleared: a failure has its finish already, but the cancel request
  // set on a soft lack of memory must still go.
  if (failure_.load() != 0) {
    return;
  }
  const int ended = stopped ? kRenderStopped : kRenderFinished;
  endStatus_.store(ended);
  if (isMainThread()) {
    endedOnMainThread_.store(true);
  } else {
    postRenderEvent(context_, {kRenderEventEnded, ended});
  }
}

void NyRenderMonitor::onRenderStatistics(const NyGsRenderStatistics* statistics) {
  if (statistics == nullptr) {
    return;
  }
  // Copied before the forwarding test, so statistics() is current with forwarding off too. The
  // reactors get the address of this copy, not the caller's pointer.
  std::memcpy(&statistics_, statistics, sizeof statistics_);
  if (isForwardingEnabled()) {
    context_.forEachRenderDataReactor([&](RenderDataReactor* r) { r->statisticsReported(&statistics_); });
  }
}

}  // namespace Glarion
