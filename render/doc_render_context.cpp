#include "render/doc_render_context.h"

#include <algorithm>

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
  currentJob_ = nullptr;
  jobs_.clear();
}

std::vector<RenderDataReactor*> DocRenderContext::renderDataReactors() const {
  std::lock_guard guard(lock_);
  return renderDataReactors_;
}

void DocRenderContext::addRenderDataReactor(RenderDataReactor* reactor) {
  std::lock_guard guard(lock_);
  renderDataReactors_.push_back(reactor);
}

void DocRenderContext::removeRenderDataReactor(RenderDataReactor* reactor) {
  std::lock_guard guard(lock_);
  std::erase(renderDataReactors_, reactor);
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

void DocRenderContext::postEvent(const RenderEvent& event) {
  std::lock_guard guard(lock_);
  events_.push_back(event);
}

void DocRenderContext::postEventUnlessQueued(const RenderEvent& event) {
  std::lock_guard guard(lock_);
  if (std::none_of(events_.begin(), events_.end(),
                   [&](const RenderEvent& e) { return e.type == event.type; })) {
    events_.push_back(event);
  }
}

std::optional<RenderEvent> DocRenderContext::takeEvent() {
  std::lock_guard guard(lock_);
  if (events_.empty()) {
    return std::nullopt;
  }
  const RenderEvent front = events_.front();
  events_.pop_front();
  return front;
}

bool DocRenderContext::hasQueuedEvent(std::int32_t type) const {
  std::lock_guard guard(lock_);
  return std::any_of(events_.begin(), events_.end(), [&](const RenderEvent& e) { return e.type == type; });
}

void DocRenderContext::dropEvents() {
  std::lock_guard guard(lock_);
  events_.clear();
}

RenderStartScope::~RenderStartScope() {
  if (context_.endStart()) {
    delete &context_;
  }
}
