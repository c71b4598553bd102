/*
 * Reacts to a change of hardware acceleration by supplying a preview device if needed and
 * rebuilding open material editors. Repeated notices with the same setting do nothing; switching
 * off rebuilds the editors too, but sets no device.
 */
#include "materials/dovrane_gs_reactor.h"

#include "hostapi/mtl/material_ui.h"
#include "materials/material_editor_palette.h"
#include "materials/material_palettes_command.h"
#include "materials/material_system.h"

void DovraneGsReactor::onConfigChanged(bool hardwareAcceleration) {
  if (hardwareAcceleration == acceleration_) return;
  acceleration_ = hardwareAcceleration;
  auto* manager = Torvelin::MaterialUI::MaterialUIManager::Instance();
  if (acceleration_ && manager != nullptr && manager->GetVirtualDevice() == nullptr) {
    manager->SetVirtualDevice(createMaterialVirtualDevice());
  }
  // The editors are made again for the new device, showing the material they showed.
  if (materialPalettesCommand == nullptr || materialPalettesCommand->editorPalette() == nullptr) return;
  CMaterialEditorPalette* palette = materialPalettesCommand->editorPalette();
  if (palette->appearanceEditor() == nullptr) return;
  // Read before DestroyEditors, so that the rebuilt editors can be given the same material again.
  torvelin::platform::assets::IAssetInstance* shown = palette->shownAsset();
  palette->DestroyEditors();
  palette->CreateEditors();
  if (shown != nullptr) palette->SetMaterial({shown, nullptr}, true);
}
