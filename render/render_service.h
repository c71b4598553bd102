#pragma once
// The module's one render service: at most one render context per open document, made on demand
// and torn down when the host announces that the document is about to be destroyed. The service
// is the document manager's reactor for that (registered whenever a context enters an empty map)
// and owns the idle callback that delivers queued render events on the main thread. It is made on
// first use and deleted when the module is unmapped.
#include <map>
#include <memory>

#include "hostapi/ed/document.h"

class DocRenderContext;

namespace Glarion {

class NyRenderViewportReactor;

class NyRenderService : public NyApDocManagerReactor {
 public:
  NyRenderService();
  // Takes the viewport reactor off the host's list, leaves the document manager and the idle
  // callbacks, delivers what is still queued and frees the contexts of documents still open
  // without tearing them down (their presets reactors leave the drawings and the variables).
  ~NyRenderService() override;
  NyRenderService(const NyRenderService&) = delete;
  NyRenderService& operator=(const NyRenderService&) = delete;

  void documentToBeDestroyed(NyApDocument* document) override { onDocumentClosing(document); }
  void documentToBeActivated(NyApDocument* document) override { onDocumentActivating(document); }
  void documentToBeDeactivated(NyApDocument* document) override { onDocumentDeactivating(document); }

  void onDocumentClosing(NyApDocument* document);
  // Only the active document's presets follow the render variables.
  void onDocumentActivating(NyApDocument* document);
  void onDocumentDeactivating(NyApDocument* document);

  DocRenderContext* findContext(const NyApDocument* document) const;
  // Builds and enters the document's context; null when it cannot be built.
  DocRenderContext* addContext(NyApDocument* document);
  const std::map<NyApDocument*, std::unique_ptr<DocRenderContext>>& contexts() const { return contexts_; }

  NyRenderViewportReactor* viewportReactor() const { return viewportReactor_.get(); }
  // Keeps the reactor and registers it with the host's viewport reactors.
  void setViewportReactor(std::unique_ptr<NyRenderViewportReactor> reactor);

 private:
  void setPresetsReactorEnabled(const NyApDocument* document, bool enabled) const;

  std::map<NyApDocument*, std::unique_ptr<DocRenderContext>> contexts_;
  std::unique_ptr<NyRenderViewportReactor> viewportReactor_;
};

}  // namespace Glarion

// The service, made on first use (its idle callback registered then).
Glarion::NyRenderService* getRenderService();

// The context of the document (none: the current document); made when `create` asks for it and
// there is none. Null without a document, for a document without database, or when none exists
// and none is to be made.
DocRenderContext* getDocRenderContext(Glarion::NyRenderService* service, NyApDocument* document, bool create);

// The idle callback: at most one queued event of every context, in the map's order.
void processRenderEvents();
