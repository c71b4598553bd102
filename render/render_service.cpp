/*
 * Keeps one render context per document and delivers queued render events while the host is idle.
 * getRenderService makes the service and registers the idle callback; getDocRenderContext then
 * finds a document's context or has the service add one. The first context entering an empty map
 * makes the service a document manager reactor, and those notifications switch the presets
 * reactors on and off and tear down the context of a closing document. Deleting the service first
 * cuts its ties to the host, then drains the queues, then frees the contexts.
 */
#include "render/render_service.h"

#include <new>
#include <utility>
#include <vector>

#include "hostapi/ed/idle_callback.h"
#include "lighting/background/render_viewport_reactor.h"
#include "render/doc_render_context.h"
#include "render/render_context_teardown.h"
#include "render/render_event_dispatch.h"
#include "render/render_monitor.h"
#include "render/render_preset_manager.h"
#include "render/render_preset_reactor.h"

namespace {

// Answers a reference, so the getter and the deleter change the same pointer.
Glarion::NyRenderService*& servicePointer() {
  static Glarion::NyRenderService* service = nullptr;
  return service;
}

// Deletes the service when the module is unmapped. It is made with the service, after the idle
// callback is registered, so that it runs before the host state the service leaves is gone.
struct RenderServiceDeleter {
  // The exchange nulls the pointer before the destructor starts, so a processRenderEvents call
  // arriving during it returns at once.
  ~RenderServiceDeleter() { delete std::exchange(servicePointer(), nullptr); }
};

// Compares addresses only and does not look inside the document, so it can be asked about one that
// is already destroyed.
bool isOpenDocument(const NyApDocument* document) {
  for (const NyApDocument* open : nyDocManagerPtr()->documents()) {
    if (open == document) {
      return true;
    }
  }
  return false;
}

}  // namespace

namespace Glarion {

NyRenderService::NyRenderService() = default;

NyRenderService::~NyRenderService() {
  if (viewportReactor_ != nullptr) {
    // The host was given a raw pointer, so the reactor must leave its list before it is freed.
    nyedNyViewportRemoveReactor(viewportReactor_.get());
    viewportReactor_.reset();
  }
  nyDocManagerPtr()->removeReactor(this);
  nyedRemoveIdleCallback(processRenderEvents);
  // With the idle callback removed nothing else would deliver these events, so each queue is
  // emptied until dispatch answers false. The presets must still exist here, hence the separate
  // loop below.
  for (const auto& [document, context] : contexts_) {
    while (dispatchRenderEvent(*context)) {
    }
  }
  // The module's code goes with the service: nothing of the presets may stay attached to a drawing
  // or a variable that outlives it.
  for (const auto& [document, context] : contexts_) {
    if (isOpenDocument(document)) {
      context->destroyPresetManager();
    }
  }
  contexts_.clear();
}

void NyRenderService::onDocumentClosing(NyApDocument* document) {
  auto found = contexts_.find(document);
  if (found == contexts_.end()) {
    return;
  }
  // The context leaves the map before it is torn down, so a lookup made during the teardown no
  // longer finds it.
  std::unique_ptr<DocRenderContext> context = std::move(found->second);
  contexts_.erase(found);
  destroyDocRenderContext(std::move(context));
}

void NyRenderService::onDocumentActivating(NyApDocument* document) {
  setPresetsReactorEnabled(document, true);
}

void NyRenderService::onDocumentDeactivating(NyApDocument* document) {
  setPresetsReactorEnabled(document, false);
}

void NyRenderService::setPresetsReactorEnabled(const NyApDocument* document, bool enabled) const {
  const DocRenderContext* context = findContext(document);
  RenderPresetManager* presets = context != nullptr ? context->presetManager() : nullptr;
  // A document may have no context, no preset manager or no reactor yet; switching is then a
  // no-op.
  if (presets != nullptr && presets->presetsReactor() != nullptr) {
    presets->presetsReactor()->setEnabled(enabled);
  }
}

DocRenderContext* NyRenderService::findContext(const NyApDocument* document) const {
  // The cast only matches the map's key type; nothing is written through the pointer.
  auto found = contexts_.find(const_cast<NyApDocument*>(document));
  return found != contexts_.end() ? found->second.get() : nullptr;
}

DocRenderContext* NyRenderService::addContext(NyApDocument* document) {
  if (contexts_.empty()) {
    nyDocManagerPtr()->addReactor(this);
  }
  std::unique_ptr<DocRenderContext> context;
  // Only an allocation failure while building becomes null; any other exception reaches the
  // caller.
  try {
    context = std::make_unique<DocRenderContext>(document);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  // Taken before the move, which leaves the local pointer null.
  DocRenderContext* made = context.get();
  contexts_.emplace(document, std::move(context));
  return made;
}

void NyRenderService::setViewportReactor(std::unique_ptr<NyRenderViewportReactor> reactor) {
  // The assignment below destroys the old reactor, so it is unregistered first. Passing null just
  // removes the current one.
  if (viewportReactor_ != nullptr) {
    nyedNyViewportRemoveReactor(viewportReactor_.get());
  }
  viewportReactor_ = std::move(reactor);
  if (viewportReactor_ != nullptr) {
    nyedNyViewportAddReactor(viewportReactor_.get());
  }
}

}  // namespace Glarion

Glarion::NyRenderService* getRenderService() {
  if (servicePointer() == nullptr) {
    servicePointer() = new Glarion::NyRenderService();
    nyedRegisterIdleCallback(processRenderEvents);
    static RenderServiceDeleter deleter;
  }
  return servicePointer();
}

DocRenderContext* getDocRenderContext(Glarion::NyRenderService* service, NyApDocument* document,
                                      bool create) {
  if (service == nullptr) {
    return nullptr;
  }
  if (document == nullptr) {
    document = nyDocManagerPtr()->curDocument();
    if (document == nullptr) {
      return nullptr;
    }
  }
  if (document->database() == nullptr) {
    return nullptr;
  }
  if (DocRenderContext* existing = service->findContext(document)) {
    return existing;
  }
  return create ? service->addContext(document) : nullptr;
}

void processRenderEvents() {
  Glarion::NyRenderService* service = servicePointer();
  if (service == nullptr) {
    return;
  }
  // An event may end a document's context; each context is looked up again before its turn.
  std::vector<NyApDocument*> documents;
  // The keys are copied because erasing a context during dispatch would invalidate an iterator
  // standing on it.
  for (const auto& [document, context] : service->contexts()) {
    documents.push_back(document);
  }
  for (NyApDocument* document : documents) {
    if (DocRenderContext* context = service->findContext(document)) {
      dispatchRenderEvent(*context);
    }
  }
}
