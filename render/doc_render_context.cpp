/*
 * Keeps a document's render state and passes events and notices between threads. Posting threads
 * append to a queue that the waiting side empties with waitForEvent and takeEvent, and a count per
 * event type is kept in step with that queue under the same lock. Reactor walks and removals share
 * a separate recursive lock, with a counter that lets waiting removals go first. Render starts are
 * counted, so a context torn down during one is freed by the last to end.
 */
#include "render/doc_render_context.h"

#include <algorithm>
#include <thread>

#include "render/render_job.h"
#include "render/render_monitor.h"
#include "render/render_preset_manager.h"
#include "render/render_window_host.h"

DocRenderContext::DocRenderContext(NyApDocument* document)
    : document_(document),
      monitor_(std::make_unique<Glarion::NyRenderMonitor>(*this)),
      presetManager_(std::make_unique<RenderPresetManager>(document)) {
  presetManager_->initPredefinedPresets();
  presetManager_->createPresetReactor();
  renderWindowHost_ =
      std::make_unique<Glarion::RenderWindowHost>(document, Glarion::findRenderCommandRunner());
}

DocRenderContext::~DocRenderContext() = default;

void DocRenderContext::destroyJobs() {
  // Cleared before the jobs are deleted, so that a thread asking from now on gets null and not a
  // deleted job.
  currentJob_ = nullptr;
  jobs_.clear();
}

std::vector<RenderDataReactor*> DocRenderContext::renderDataReactors() const {
  std::lock_guard guard(reactorLock_);
  return renderDataReactors_;
}

void DocRenderContext::addRenderDataReactor(RenderDataReactor* reactor) {
  std::lock_guard guard(reactorLock_);
  renderDataReactors_.push_back(reactor);
}

void DocRenderContext::removeRenderDataReactor(RenderDataReactor* reactor) {
  // Raised before the lock is asked for, so that outermost walks about to begin hold back until
  // this removal is through.
  ++pendingRemovals_;
  {
    std::lock_guard guard(reactorLock_);
    std::erase(renderDataReactors_, reactor);
  }
  --pendingRemovals_;
}

namespace {
// How many reactor walks the calling thread is inside (a reactor's notice may cause another).
thread_local int reactorWalkDepth = 0;
}  // namespace

DocRenderContext::ReactorWalk::ReactorWalk(const DocRenderContext& context) : context_(context) {
  // Only an outermost walk waits. An inner one runs on a thread that already holds the lock, so a
  // removal on another thread could not finish and the wait would never end.
  if (reactorWalkDepth == 0) {
    while (context_.pendingRemovals_.load() != 0) {
      std::this_thread::yield();
    }
  }
  context_.reactorLock_.lock();
  ++reactorWalkDepth;
}

DocRenderContext::ReactorWalk::~ReactorWalk() {
  --reactorWalkDepth;
  context_.reactorLock_.unlock();
}

bool DocRenderContext::isStillRegistered(const RenderDataReactor* reactor) const {
  return std::find(renderDataReactors_.begin(), renderDataReactors_.end(), reactor) !=
         renderDataReactors_.end();
}

void DocRenderContext::destroyRenderWindowHost() {
  if (renderWindowHost_ != nullptr) {
    renderWindowHost_->destroyRenderWindow();
    renderWindowHost_.reset();
  }
}

void DocRenderContext::destroyPresetManager() {
  if (presetManager_ != nullptr) {
    presetManager_->detachPresetReactors();
    presetManager_.reset();
  }
}

namespace {

// Events of a type the queue does not count (none is posted) count as none queued.
bool isCountedType(std::int32_t type) {
  return type >= 0 && static_cast<std::size_t>(type) < kRenderEventTypeCount;
}

}  // namespace

void DocRenderContext::postEvent(const RenderEvent& event) {
  bool wake = false;
  {
    std::lock_guard guard(lock_);
    events_.push_back(event);
    if (isCountedType(event.type)) {
      ++queuedOfType_[static_cast<std::size_t>(event.type)];
    }
    // Read under the lock but acted on after it is released, so the woken thread does not find the
    // lock still held by this one.
    wake = waiting_;
  }
  if (wake) {
    eventPosted_.notify_one();
  }
}

void DocRenderContext::postEventUnlessQueued(const RenderEvent& event) {
  bool wake = false;
  {
    std::lock_guard guard(lock_);
    // An event of an uncounted type is appended each time, as no count can tell whether one is
    // queued.
    if (isCountedType(event.type)) {
      std::size_t& queued = queuedOfType_[static_cast<std::size_t>(event.type)];
      if (queued != 0) {
        return;
      }
      ++queued;
    }
    events_.push_back(event);
    wake = waiting_;
  }
  if (wake) {
    eventPosted_.notify_one();
  }
}

void DocRenderContext::waitForEvent(std::chrono::milliseconds limit) const {
  std::unique_lock guard(lock_);
  waiting_ = true;
  // The lock is released during the wait. The condition makes an event that is already queued
  // return at once, and a wake without an event go back to waiting.
  eventPosted_.wait_for(guard, limit, [&] { return !events_.empty(); });
  waiting_ = false;
}

std::optional<RenderEvent> DocRenderContext::takeEvent() {
  std::lock_guard guard(lock_);
  if (events_.empty()) {
    return std::nullopt;
  }
  const RenderEvent front = events_.front();
  events_.pop_front();
  // The same test as in posting, so each count is lowered only for an event that raised it.
  if (isCountedType(front.type)) {
    --queuedOfType_[static_cast<std::size_t>(front.type)];
  }
  return front;
}

bool DocRenderContext::hasQueuedEvent(std::int32_t type) const {
  std::lock_guard guard(lock_);
  return isCountedType(type) && queuedOfType_[static_cast<std::size_t>(type)] != 0;
}

void DocRenderContext::dropEvents() {
  std::lock_guard guard(lock_);
  events_.clear();
  // A count left above zero would make postEventUnlessQueued refuse that type although the queue
  // is empty.
  queuedOfType_.fill(0);
}

RenderStartScope::~RenderStartScope() {
  // With two nested starts and a teardown in between, the inner end lowers the count from 2 to 1
  // and frees nothing; the outer one reaches 0 and deletes the context, which must not be used
  // after that.
  if (context_.endStart()) {
    delete &context_;
  }
}
