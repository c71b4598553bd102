#include "materials/material_commands.h"

#include "core/command_placeholder.h"
#include "core/dovrane.h"
#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "materials/mapper/material_map_command.h"
#include "materials/mat_attach_dialog.h"
#include "materials/material_system.h"

namespace {

HINSTANCE materialResources() {
  Dovrane* app = dovraneApp();
  HINSTANCE instance = app != nullptr ? app->resourceLibrary().getResourceLibrary() : nullptr;
  return instance != nullptr ? instance : staticResourceLibrary().getResourceLibrary();
}

}  // namespace

// The material system is made ready by the first material command that needs it, also while the
// command itself is not offered by this build yet.
void cmdMaterialsOpen() {
  ensureMaterialUiInitialized();
  printCommandNotAvailable(L"MATERIALS");
}
void cmdMaterialsClose() {
  printCommandNotAvailable(L"MATERIALSCLOSE");
}
void cmdMatEditorOpen() {
  ensureMaterialUiInitialized();
  printCommandNotAvailable(L"MATEDITOROPEN");
}
void cmdMatEditorClose() {
  printCommandNotAvailable(L"MATEDITORCLOSE");
}
void cmdMigrateMaterials() {
  ensureMaterialUiInitialized();
  printCommandNotAvailable(L"MIGRATEMATERIALS");
}
void cmdMaterialAttach() {
  const ResourceHandleSwitch resources(materialResources());
  CMatAttachDlg dialog;
  dialog.DoModal();
}
void cmdMaterialMap() {
  MaterialMapCommand();
}
