/*
 * Ties the material palettes to the state of the open documents. Creation and activation attach a
 * reactor to a document, and that reactor enables or disables the palettes as the editor becomes
 * ready or busy. When the last document goes, visible palettes are hidden and remembered in two
 * flags, which the next activation uses to bring them back. The map owns the reactors while the
 * host holds plain pointers to them, so each must be removed from an open document before it is
 * deleted.
 */
#include "materials/material_doc_mgr_reactor.h"

#include <algorithm>

#include "core/dovrane.h"
#include "hostapi/status.h"
#include "materials/material_browser_host.h"
#include "materials/material_browser_palette.h"
#include "materials/material_editor_palette.h"
#include "materials/material_palette_visibility.h"
#include "materials/material_palettes_command.h"
#include "materials/material_reactors.h"
#include "materials/material_system.h"
#include "materials/swatch_render_holder.h"

namespace {

bool visible(const CRyUiPaletteSet* set) {
  return set != nullptr && set->GetSafeHwnd() != nullptr && set->IsWindowVisible();
}

}  // namespace

void CMaterialEdInputContextReactor::onEditorQuiescent() {
  enableMaterialPalettes(true);
  refreshInSceneMaterials();
}

void CMaterialEdInputContextReactor::onEditorBusy() {
  enableMaterialPalettes(false);
}

CMaterialDocMgrReactor::CMaterialDocMgrReactor() {
  // Documents already open besides the current one get their reactor when they are activated.
  if (NyApDocument* doc = curDoc()) {
    attach(doc);
  }
}

CMaterialDocMgrReactor::~CMaterialDocMgrReactor() {
  // Each detach erases its entry even if the document is gone, so the loop ends.
  while (!reactors_.empty()) {
    detach(reactors_.begin()->first);
  }
}

void CMaterialDocMgrReactor::documentCreated(NyApDocument* doc) {
  justCreated_ = doc;
  attach(doc);
}

void CMaterialDocMgrReactor::documentActivated(NyApDocument* doc) {
  if (doc == nullptr) {
    hideForNoDocument();
    justCreated_ = nullptr;
    return;
  }
  attach(doc);
  // A document just created may not be quiescent at its first activation; it enables the palettes
  // all the same. The mark is cleared below, so later activations go by isQuiescent alone.
  enableMaterialPalettes(doc == justCreated_ || doc->isQuiescent());
  CMaterialESWCommand* command = materialPalettesCommand;
  if (browserHidden_ && (command == nullptr || !visible(command->browserPaletteSet()))) {
    browserHidden_ = false;
    showMaterialBrowser(true);
  }
  if (editorHidden_ && (command == nullptr || !visible(command->editorPaletteSet()))) {
    editorHidden_ = false;
    showMaterialEditor(true);
  }
  justCreated_ = nullptr;
}

void CMaterialDocMgrReactor::documentToBeDestroyed(NyApDocument* doc) {
  detach(doc);
  if (Dovrane* application = dovraneApp()) {
    if (SwatchRenderHolder* holder = application->swatchRenderHolder()) {
      releaseSwatchRenderSlots(*holder);
    }
    if (CMaterialCollectionReactor* collection = materialSystemState().collectionReactor) {
      collection->rememberedMaterials().erase(doc);
    }
  }
  // The closing document is still counted here, so 1 means that none will remain.
  if (nyDocManagerPtr()->documentCount() == 1) {
    hideForNoDocument();
  }
  // A later document could be allocated at the same address and be taken for the new one.
  if (justCreated_ == doc) {
    justCreated_ = nullptr;
  }
}

void CMaterialDocMgrReactor::hideForNoDocument() {
  CMaterialESWCommand* command = materialPalettesCommand;
  if (command == nullptr) {
    return;
  }
  // Only a visible palette sets its flag, so one the user had closed stays closed later. A second
  // run finds the palettes hidden and leaves the flags set.
  if (visible(command->browserPaletteSet())) {
    browserHidden_ = true;
    showMaterialBrowser(false);
  }
  if (visible(command->editorPaletteSet())) {
    editorHidden_ = true;
    if (command->editorPalette() != nullptr) {
      command->editorPalette()->ShowTextureEditor(false, false);
    }
    showMaterialEditor(false);
  }
}

void CMaterialDocMgrReactor::attach(NyApDocument* doc) {
  // Activation calls this again for known documents, and a second reactor would repeat every
  // notification.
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
  // The host must drop its pointer before the erase below deletes the reactor.
  if (std::find(open.begin(), open.end(), doc) != open.end()) {
    doc->removeInputContextReactor(it->second.get());
  }
  reactors_.erase(it);
}
