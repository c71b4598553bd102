#pragma once
// The render state of one document: its presets, its progress monitor, the bridge to the render
// window, its render jobs with the one being rendered, the render data reactors other modules
// registered, the events the monitor queues from the graphics threads, and the image option its
// saved renders use. Made on demand by the render service and torn down when the host says the
// document is about to be destroyed.
//
// Threads: the cancel flag is atomic; the event queue and the reactor list are reached under the
// context's one lock; everything else belongs to the main thread.
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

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
  RenderJob* currentJob() const { return currentJob_; }
  void setCurrentJob(RenderJob* job) { currentJob_ = job; }
  void destroyJobs();

  // The list as it is now; a walk from a graphics thread works on this copy.
  std::vector<RenderDataReactor*> renderDataReactors() const;
  void addRenderDataReactor(RenderDataReactor* reactor);
  // Removes every entry of the reactor.
  void removeRenderDataReactor(RenderDataReactor* reactor);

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
  std::vector<std::unique_ptr<RenderJob>> jobs_;
  RenderJob* currentJob_ = nullptr;
  std::vector<RenderDataReactor*> renderDataReactors_;
  std::unique_ptr<Glarion::RenderWindowHost> renderWindowHost_;
  std::unique_ptr<Glarion::NyRenderMonitor> monitor_;
  std::unique_ptr<RenderPresetManager> presetManager_;
  std::deque<RenderEvent> events_;
  mutable std::mutex lock_;
  int runningStarts_ = 0;
  bool tornDown_ = false;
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
