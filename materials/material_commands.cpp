/*
 * Runs the material commands, mostly as thin steps over the shared palettes command object, which
 * is created the first time a palette is opened here. Opening the browser or the editor first
 * initializes the material UI and stops if the material library check fails; once the palette is
 * shown, focus goes to the drawing view. The close commands only ask for the palette to be hidden.
 */
#include "materials/material_commands.h"

#include "core/command_placeholder.h"
#include "core/dovrane.h"
#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "exchange/legacy_material_migration.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/window_api.h"
#include "materials/mapper/material_map_command.h"
#include "materials/mat_attach_dialog.h"
#include "materials/material_palette_visibility.h"
#include "materials/material_palettes_command.h"
#include "materials/material_system.h"
#include "materials/material_utilities.h"

namespace {

void focusDrawingView() {
  // The view handle can be null or already destroyed, and then focus stays where it is.
  if (HWND view = nyedGetDrawingViewWindow(); IsWindow(view)) {
    SetFocus(view);
  }
}

bool ensurePalettesCommand() {
  if (materialPalettesCommand == nullptr) {
    materialPalettesCommand = new CMaterialESWCommand();
  }
  return materialPalettesCommand != nullptr;
}

HINSTANCE materialResources() {
  Dovrane* app = dovraneApp();
  HINSTANCE instance = app != nullptr ? app->resourceLibrary().getResourceLibrary() : nullptr;
  // The static library steps in both without an application object and when its own library has no
  // handle.
  return instance != nullptr ? instance : staticResourceLibrary().getResourceLibrary();
}

}  // namespace

void openMaterialBrowser() {
  ensureMaterialUiInitialized();
  if (!checkMaterialLibraryInstalled(true)) {
    return;
  }
  migrateLegacyMaterialsOnce();
  if (!ensurePalettesCommand()) {
    return;
  }
  materialPalettesCommand->ShowMaterialBrowser(true);
  focusDrawingView();
}

void cmdMaterialsOpen() {
  openMaterialBrowser();
}

void cmdMaterialsClose() {
  showMaterialBrowser(false);
}

void cmdMatEditorOpen() {
  ensureMaterialUiInitialized();
  if (!checkMaterialLibraryInstalled(true) || !ensurePalettesCommand()) {
    return;
  }
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  // Without a working database the asset is null. The info is a local, so its address holds only
  // during the call below.
  const Torvelin::MaterialUI::MaterialInfo global{
      database != nullptr ? getGlobalMaterialAsset(database) : nullptr, nullptr};
  materialPalettesCommand->ShowMaterialEditor(true, &global, true);
  focusDrawingView();
}

void cmdMatEditorClose() {
  showMaterialEditor(false);
}

void cmdMigrateMaterials() {
  // Checked before the UI is initialized, so a missing library leaves that undone.
  if (!checkMaterialLibraryInstalled(true)) {
    return;
  }
  ensureMaterialUiInitialized();
  migrateToolPaletteMaterials(nullptr);
}

void cmdMaterialAttach() {
  // Declared before the dialog, so it is destroyed only after the dialog has run and gone.
  const ResourceHandleSwitch resources(materialResources());
  CMatAttachDlg dialog;
  dialog.DoModal();
}

void cmdMaterialMap() {
  MaterialMapCommand();
}
