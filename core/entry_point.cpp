// The host's entry point: load, unload and drawing-loaded messages.
#include <mutex>

#include "core/module_lifecycle.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/editor.h"
#include "hostapi/ed/lisp.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/korb_api.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/ui/host_dialog.h"
#include "lighting/ies_file_nav_host.h"
#include "lighting/legacy_light_conversion.h"
#include "lighting/light_doc_mgr_reactor.h"
#include "lighting/light_ed_reactor.h"
#include "materials/material_doc_mgr_reactor.h"

namespace {

// Made on the first call of the entry point whatever its message, removed and deleted at unload,
// and made anew by the next call after that.
struct EntryPointReactors {
  CLightEdReactor* lightEditor = nullptr;
  CLightDocMgrReactor* lightDocuments = nullptr;
  CMaterialDocMgrReactor* materialDocuments = nullptr;
};

EntryPointReactors reactors;
std::mutex reactorsMutex;

// Each pointer is tested on its own under the lock, so two threads entering together cannot both
// create the same reactor, and one that already exists is kept.
void makeEntryPointReactors() {
  std::lock_guard lock(reactorsMutex);
  if (reactors.lightEditor == nullptr) {
    reactors.lightEditor = new CLightEdReactor();
  }
  if (reactors.lightDocuments == nullptr) {
    reactors.lightDocuments = new CLightDocMgrReactor();
  }
  if (reactors.materialDocuments == nullptr) {
    reactors.materialDocuments = new CMaterialDocMgrReactor();
  }
}

NyEditor* hostEditor() { return nyedEditor(); }

// Takes the pointer by reference so that it can be cleared: a second call then does nothing, and
// the next entry-point call sees null and makes a new reactor. The document manager lets go of the
// reactor before it is deleted.
template <typename Reactor>
void deleteDocumentReactor(Reactor*& reactor) {
  if (reactor != nullptr) {
    nyDocManagerPtr()->removeReactor(reactor);
    delete reactor;
    reactor = nullptr;
  }
}

int loadModule(void* appPackage) {
  // The application object must exist before initModule runs at the end, since that function
  // answers with an error without one.
  createApplication();
  NyApHostDialogIESFileNav().setHost(&iesFileNavHost());
  NyRxDynamicLinker* linker = nyrxDynamicLinker();
  linker->loadModule(kCompanionModule, false, true);
  linker->loadModule(kCompanionModule, false, false);
  if (NyEditor* editor = hostEditor()) {
    // The reactors are not null here because nyrxEntryPoint makes them before it looks at the
    // message.
    editor->addReactor(reactors.lightEditor);
  }
  nyDocManagerPtr()->addReactor(reactors.lightDocuments);
  nyDocManagerPtr()->addReactor(reactors.materialDocuments);
  return initModule(appPackage);
}

// Detaches this module from the host before destroying anything the host could call: first the
// dialog's host pointer, then the three reactors, then the application through termModule. The
// companion module is unloaded last, after this module's own objects are gone.
int unloadModule() {
  NyApHostDialogIESFileNav().setHost(nullptr);
  if (reactors.lightEditor != nullptr) {
    // Without an editor there is nothing to detach from, and the reactor is still deleted.
    if (NyEditor* editor = hostEditor()) {
      editor->removeReactor(reactors.lightEditor);
    }
    delete reactors.lightEditor;
    reactors.lightEditor = nullptr;
  }
  deleteDocumentReactor(reactors.lightDocuments);
  deleteDocumentReactor(reactors.materialDocuments);
  termModule();
  nyrxDynamicLinker()->unloadModule(kCompanionModule, false, false);
  return NyRx::kRetOK;
}

int drawingLoaded() {
  // The handler is bound under the same code as the name, and only once the name has been defined.
  // A refused definition still answers kRetOK.
  if (nyedDefun(kConvertOldLightsFunction, kConvertOldLightsFunctionCode) == RTNORM) {
    nyedRegFunc(auto_ConvertOldLights, kConvertOldLightsFunctionCode);
  }
  return NyRx::kRetOK;
}

}  // namespace

KORB_EXPORT int nyrxEntryPoint(int message, void* appPackage) {
  // Runs for every message, so an unload with no earlier load creates the reactors and then
  // deletes them.
  makeEntryPointReactors();
  switch (message) {
    case NyRx::kInitAppMsg:
      return loadModule(appPackage);
    case NyRx::kUnloadAppMsg:
      return unloadModule();
    case NyRx::kLoadDwgMsg:
      return drawingLoaded();
    default:
      return NyRx::kRetOK;
  }
}

KORB_EXPORT int nyrxGetApiVersion(int /*unused*/) { return kHostApiVersion; }
