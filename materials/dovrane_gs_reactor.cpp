#include "materials/dovrane_gs_reactor.h"

#include "hostapi/mtl/material_ui.h"
#include "materials/material_palettes_command.h"
#include "materials/material_system.h"

void DovraneGsReactor::onConfigChanged(bool hardwareAcceleration) {
  if (hardwareAcceleration == acceleration_) return;
  acceleration_ = hardwareAcceleration;
  auto* manager = Torvelin::MaterialUI::MaterialUIManager::Instance();
  if (acceleration_ && manager != nullptr && manager->GetVirtualDevice() == nullptr) {
    manager->SetVirtualDevice(createMaterialVirtualDevice());
  }
  // The editor palette re-creates its editors for the new device once the palettes exist; until
  // then there is no editor to renew.
}
