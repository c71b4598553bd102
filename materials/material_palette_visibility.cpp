/*
 * Shows, hides and enables the palette sets held by materialPalettesCommand, and loads an asset
 * into the appearance editor. Both show functions pass on the wanted state, check that the set and
 * its palette exist, and end in showSet, which does the window work. The virtual device is
 * prepared before editors are created. None of these functions creates a palette set; that is up
 * to the command object.
 */
#include "materials/material_palette_visibility.h"

#include "hostapi/db/database.h"
#include "hostapi/db/material.h"
#include "hostapi/db/material_assets.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/document.h"
#include "hostapi/gs/gs_config.h"
#include "hostapi/mfc/control_bar.h"
#include "hostapi/ui/palette_set_states.h"
#include "hostapi/win/region.h"
#include "materials/material_browser_palette.h"
#include "materials/material_editor_palette.h"
#include "materials/material_palettes_command.h"
#include "materials/material_services.h"
#include "materials/material_system.h"
#include "materials/texture_editor_palette.h"

namespace {

constexpr int kMissingWindow = 506;

// Gives the material UI a virtual device once, and only with hardware acceleration on; a device
// already set is kept, so repeated calls are cheap.
void readyMaterialDevice() {
  auto* manager = Torvelin::MaterialUI::MaterialUIManager::Instance();
  const NyGsConfig* config = nygsGetConfig();
  if (manager != nullptr && manager->GetVirtualDevice() == nullptr && config != nullptr &&
      config->isHardwareAccelerationEnabled()) {
    manager->SetVirtualDevice(createMaterialVirtualDevice());
  }
}

// Sets the window's region again after it was shown; only a region that was read is set again, since
// setting an empty one would hide the set.
void refreshWindowRegion(HWND window) {
  CRgn region;
  // GetWindowRgn copies into a region that must already exist, hence the empty one.
  region.CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(window, region) == RGN_ERROR) {
    return;
  }
  // The window owns the region after SetWindowRgn, so it is detached here; otherwise the CRgn
  // destructor would delete a handle in use.
  SetWindowRgn(window, region.Detach(), TRUE);
}

// The common road of the two show operations once the set and its palette are known.
int showSet(CRyUiPaletteSet* set, bool show, bool needsWindow) {
  if (needsWindow && set->GetSafeHwnd() == nullptr) {
    return kMissingWindow;
  }
  // Already in the wanted state: returning here spares the frame a new layout.
  if (set->GetSafeHwnd() != nullptr && (set->IsWindowVisible() != FALSE) == show) {
    return 0;
  }
  CFrameWnd* frame = nyedGetMainFrame();
  if (frame == nullptr) {
    return kMissingWindow;
  }
  // The last FALSE means no delay, so the visibility test that follows sees the new state.
  frame->ShowControlBar(set, show ? TRUE : FALSE, FALSE);
  if (set->GetSafeHwnd() != nullptr && set->IsWindowVisible()) {
    refreshWindowRegion(set->GetSafeHwnd());
  }
  return 0;
}

}  // namespace

int showMaterialBrowser(bool show) {
  // Without a document, a request to show is turned into one to hide.
  if (curDoc() == nullptr) {
    show = false;
  }
  MaterialBrowserSetState(show);
  if (materialPalettesCommand == nullptr) {
    // With no command object there is nothing to hide, so hiding counts as done and only showing
    // fails.
    return show ? kMissingWindow : 0;
  }
  CMaterialBrowserPaletteSet* set = materialPalettesCommand->browserPaletteSet();
  if (set == nullptr || materialPalettesCommand->browserPalette() == nullptr) {
    return kMissingWindow;
  }
  if (show) {
    readyMaterialDevice();
    if (CMaterialEditorPalette* editor = materialPalettesCommand->editorPalette()) {
      editor->CreateEditors();
    }
  }
  return showSet(set, show, true);
}

int showMaterialEditor(bool show) {
  if (curDoc() == nullptr) {
    show = false;
  }
  MaterialEditorSetState(show);
  if (materialPalettesCommand == nullptr) {
    return show ? kMissingWindow : 0;
  }
  CMaterialEditorPaletteSet* set = materialPalettesCommand->editorPaletteSet();
  if (set == nullptr || materialPalettesCommand->editorPalette() == nullptr) {
    return kMissingWindow;
  }
  // Without a window there is nothing to show or hide: 506, as for the browser.
  return showSet(set, show, true);
}

void setAppearanceEditorMaterial(torvelin::platform::assets::IAssetInstance* asset) {
  if (materialPalettesCommand == nullptr || materialPalettesCommand->editorPalette() == nullptr) {
    return;
  }
  CMaterialEditorPalette* palette = materialPalettesCommand->editorPalette();
  // The editors are made on first need. Creation may still yield none, which is why the pointer is
  // fetched and tested again below.
  if (palette->appearanceEditor() == nullptr) {
    readyMaterialDevice();
    palette->CreateEditors();
  }
  Torvelin::MaterialUI::AppearanceEditor* editor = palette->appearanceEditor();
  if (editor == nullptr) {
    return;
  }
  editor->ClearMaterial();
  int state = 0;
  bool editable = true;
  // State 1 goes with an asset whose converted flag was cleared just now; the version test below
  // can still raise it to 2.
  if (asset != nullptr && clearConvertedFlagIfAllowed(asset) != 0) {
    state = 1;
  }
  const NyDbObjectId id = nydbGetMaterialObjectIdFromAsset(asset);
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
  // The asset may have no drawing material behind it; then the version test is skipped and the
  // name stays editable.
  if (material) {
    const bool future = nydbHasFutureMatData(material.object());
    if (nydbTorvMaterialVersion(material.object()) > nydbCurrentTorvMaterialVersion() || future) {
      state = 2;
      editable = future;
    }
  }
  editor->SetMaterial(Torvelin::MaterialUI::MaterialInfo{asset, nullptr}, state, state == 2 && editable);
  // The Global material of its own database must keep its name, so name editing is turned off for
  // it.
  const bool global = material && id == material->database()->globalMaterial();
  editor->EnableNameEditing(!global);
  palette->ObserveMaterial(asset);
}

int enableMaterialPalettes(bool enable) {
  if (materialPalettesCommand == nullptr) {
    return kMissingWindow;
  }
  if (CMaterialEditorPaletteSet* set = materialPalettesCommand->editorPaletteSet();
      set != nullptr && set->GetSafeHwnd()) {
    set->EnableWindow(enable);
    CMaterialEditorPalette* palette = materialPalettesCommand->editorPalette();
    // The texture editor set is reached through the editor palette, so it is switched only when
    // the editor set has a window.
    if (palette != nullptr && palette->textureEditorPaletteSet() != nullptr) {
      palette->textureEditorPaletteSet()->EnableWindow(enable);
    }
  }
  if (CMaterialBrowserPaletteSet* set = materialPalettesCommand->browserPaletteSet();
      set != nullptr && set->GetSafeHwnd()) {
    set->EnableWindow(enable);
  }
  return 0;
}
