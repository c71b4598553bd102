#include "materials/material_doc_mgr_reactor.h"

#include <algorithm>

#include "hostapi/status.h"

CMaterialDocMgrReactor::CMaterialDocMgrReactor() {
  if (NyApDocument* doc = curDoc()) {
    attach(doc);
  }
}

CMaterialDocMgrReactor::~CMaterialDocMgrReactor() {
  while (!reactors_.empty()) {
    detach(reactors_.begin()->first);
  }
}

void CMaterialDocMgrReactor::documentCreated(NyApDocument* doc) { attach(doc); }

void CMaterialDocMgrReactor::documentToBeDestroyed(NyApDocument* doc) { detach(doc); }

void CMaterialDocMgrReactor::attach(NyApDocument* doc) {
  if (doc == nullptr || hasInputContextReactor(doc)) {
    return;
  }
  auto reactor = std::make_unique<CMaterialEdInputContextReactor>();
  // Only a reactor the host accepted is kept.
  if (doc->addInputContextReactor(reactor.get()) == Korb::eOk) {
    reactors_.emplace(doc, std::move(reactor));
  }
}

void CMaterialDocMgrReactor::detach(NyApDocument* doc) {
  auto it = reactors_.find(doc);
  if (it == reactors_.end()) {
    return;
  }
  // The document may have closed while this reactor was not listening: compare, never dereference.
  const auto open = nyDocManagerPtr()->documents();
  if (std::find(open.begin(), open.end(), doc) != open.end()) {
    doc->removeInputContextReactor(it->second.get());
  }
  reactors_.erase(it);
}
