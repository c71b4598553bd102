#include "host/ed/host_startup.h"

#include "host/ed/camera_display.h"
#include "host/ed/gizmo_managers.h"
#include "host/ed/host_commands.h"
#include "host/rx/module_registry.h"
#include "host/ui/palette_set_state_store.h"
#include "hostapi/ed/command_stack.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/editor.h"
#include "hostapi/ed/gizmo_service.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_dictionary.h"

namespace Korb {

namespace {

template <typename T>
void ensureEntry(const wchar_t* key) {
  if (nyrxSysRegistry()->at(key) == nullptr) {
    nyrxSysRegistry()->atPut(key, new T());
  }
}

// Classes the modules name as parents must be known by name before any module loads.
void registerHostClasses() {
  NyGzGizmo::desc();
  NyEditorReactor::desc();
  NyApDocManagerReactor::desc();
}

}  // namespace

void startHost() {
  registerHostClasses();
  nyrxDynamicLinker();
  ensureEntry<NyEditor>(NYED_EDITOR_OBJ);
  ensureEntry<NyEdCommandStack>(NYED_REGISTERED_COMMANDS);
  ensureEntry<NyGzService>(NYGZ_SERVICE_OBJ);
  if (nyrxServiceDictionary() == nullptr) {
    nyrxSysRegistry()->atPut(NYRX_SERVICE_DICTIONARY, new NyRxDictionary(false));
  }
  nyDocManagerPtr();
  registerHostCommands();
  installCameraDisplay();
  restorePaletteSetStates();
}

void stopHost() {
  if (NyEditor* editor = nyedEditor()) {
    for (NyEditorReactor* reactor : editor->reactors()) reactor->beginQuit();
  }
  // Gizmos may be a module's objects: they go before the modules do.
  resetGizmoManagers();
  ModuleRegistry::instance().unloadAll();
  nyDocManagerPtr()->closeAll();
}

}  // namespace Korb
