#pragma once
// The render state of one document: its presets, its progress monitor, the bridge to the render
// window, its render jobs with the one being rendered, the render data reactors other modules
// registered, the events the monitor queues from the graphics threads, and the image option its
// saved renders use. Made on demand by the render service and torn down when the host says the
// document is about to be destroyed.
//
// Threads: the cancel flag and the current job are atomic; the event queue is reached under the
// context's lock, the reactor list under a lock of its own that is held while the reactors are
// called; everything else belongs to the main thread.
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "render/event_queue_lock.h"
#include "render/image_option.h"
#include "render/render_event.h"

class NyApDocument;
class RenderDataReactor;
class RenderJob;
class RenderPresetManager;

namespace Glarion {
class NyRenderMonitor;
class RenderWindowHost;
}  // namespace Glarion

class DocRenderContext {
 public:
  // Builds the context of the document: the monitor, the preset manager with its presets reactor on
  // the render variables, and the render window host.
  explicit DocRenderContext(NyApDocument* document);
  // Frees what the context owns; the teardown (destroyDocRenderContext) runs first when its
  // document closes.
  ~DocRenderContext();
  DocRenderContext(const DocRenderContext&) = delete;
  DocRenderContext& operator=(const DocRenderContext&) = delete;

  NyApDocument* document() const { return document_; }

  bool isCancelRequested() const { return cancel_.load(); }
  void setCancelRequested(bool cancel) { cancel_.store(cancel); }

  std::optional<CImageOption>& imageOption() { return imageOption_; }

  std::vector<std::unique_ptr<RenderJob>>& jobs() { return jobs_; }
  const std::vector<std::unique_ptr<RenderJob>>& jobs() const { return jobs_; }
  // The graphics threads ask for it while the main thread may end the render.
  RenderJob* currentJob() const { return currentJob_.load(); }
  void setCurrentJob(RenderJob* job) { currentJob_.store(job); }
  void destroyJobs();
  // Whether the current job is one rendered again by id: a render again that fails keeps its job.
  bool isRenderingAgain() const { return renderingAgain_; }
  void setRenderingAgain(bool again) { renderingAgain_ = again; }
  // How the last finish of a render of this context ended (2 finished, 3 stopped, 4 to 7 failed),
  // 0 after clearFinishStatus until the next finish.
  int finishStatus() const { return finishStatus_; }
  void setFinishStatus(int status) { finishStatus_ = status; }
  void clearFinishStatus() { finishStatus_ = 0; }

  std::vector<RenderDataReactor*> renderDataReactors() const;
  void addRenderDataReactor(RenderDataReactor* reactor);
  // Removes every entry of the reactor. Once it returns, no walk calls the reactor any more: a walk
  // on another thread is waited for, and a walk on this thread skips it from then on.
  void removeRenderDataReactor(RenderDataReactor* reactor);
  // Calls the function with each registered reactor, in registration order, on the calling thread.
  // A reactor registered during the walk is not called by it.
  template <typename Notice>
  void forEachRenderDataReactor(Notice notice) const {
    const ReactorWalk walk(*this);
    const std::vector<RenderDataReactor*> walked = renderDataReactors_;
    for (std::size_t i = 0; i < walked.size(); ++i) {
      if (isStillRegistered(walked[i])) {
        notice(walked[i]);
      }
    }
  }

  Glarion::RenderWindowHost* renderWindowHost() const { return renderWindowHost_.get(); }
  // Tells the render window that the context goes and lets go of the host object.
  void destroyRenderWindowHost();
  Glarion::NyRenderMonitor& monitor() const { return *monitor_; }
  RenderPresetManager* presetManager() const { return presetManager_.get(); }
  // Takes the presets reactor off the drawing and the variables and deletes the manager.
  void destroyPresetManager();

  void postEvent(const RenderEvent& event);
  // Appends the event unless one of its type is queued already (one pending image refresh).
  void postEventUnlessQueued(const RenderEvent& event);
  std::optional<RenderEvent> takeEvent();
  bool hasQueuedEvent(std::int32_t type) const;
  void dropEvents();
  // Returns as soon as an event is queued, or when the time has passed.
  void waitForEvent(std::chrono::milliseconds limit) const;

  // Render starts on the stack: a start pumps messages while it waits, and a message may close
  // the document; the context then outlives its teardown until the last start returns.
  void beginStart() { ++runningStarts_; }
  // True when the last start returned after the context was torn down: the caller frees it.
  bool endStart() { return --runningStarts_ == 0 && tornDown_; }
  bool hasRunningStart() const { return runningStarts_ > 0; }
  bool isTornDown() const { return tornDown_; }
  void markTornDown() { tornDown_ = true; }

 private:
  NyApDocument* document_;
  std::atomic<bool> cancel_{false};
  std::optional<CImageOption> imageOption_;
  bool isStillRegistered(const RenderDataReactor* reactor) const;

  // Holds the reactor lock for one walk. A walk that is not inside another one first lets a removal
  // that waits for the lock have it, so notices that come back to back cannot keep it out.
  class ReactorWalk {
   public:
    explicit ReactorWalk(const DocRenderContext& context);
    ~ReactorWalk();
    ReactorWalk(const ReactorWalk&) = delete;
    ReactorWalk& operator=(const ReactorWalk&) = delete;

   private:
    const DocRenderContext& context_;
  };

  std::vector<std::unique_ptr<RenderJob>> jobs_;
  std::atomic<RenderJob*> currentJob_{nullptr};
  std::vector<RenderDataReactor*> renderDataReactors_;
  // Recursive: a reactor may unregister itself (or another) from inside its notice.
  mutable std::recursive_mutex reactorLock_;
  std::atomic<int> pendingRemovals_{0};
  std::unique_ptr<Glarion::RenderWindowHost> renderWindowHost_;
  std::unique_ptr<Glarion::NyRenderMonitor> monitor_;
  std::unique_ptr<RenderPresetManager> presetManager_;
  std::deque<RenderEvent> events_;
  // How many events of each type are queued, so a post need not look through the queue.
  std::array<std::size_t, kRenderEventTypeCount> queuedOfType_{};
  mutable EventQueueLock lock_;
  mutable std::condition_variable_any eventPosted_;
  // Whether the main thread waits for an event (a post then wakes it); under the lock.
  mutable bool waiting_ = false;
  int runningStarts_ = 0;
  bool tornDown_ = false;
  int finishStatus_ = 0;
  bool renderingAgain_ = false;
};

// A render start holds one for as long as it runs.
class RenderStartScope {
 public:
  explicit RenderStartScope(DocRenderContext& context) : context_(context) { context_.beginStart(); }
  ~RenderStartScope();
  RenderStartScope(const RenderStartScope&) = delete;
  RenderStartScope& operator=(const RenderStartScope&) = delete;

 private:
  DocRenderContext& context_;
};
