/*
 * Creates the browser and editor palette sets on first use, places them on the main frame and
 * keeps them until the command object is destroyed. A show call builds the set if needed, fills
 * the editor with its material, and then leaves the visibility to showMaterialBrowser or
 * showMaterialEditor. materialEditorPaletteSet mirrors the editor set's pointer for
 * isMaterialEditorVisible, so the two must be set and cleared together.
 */
#include "materials/material_palettes_command.h"

#include <algorithm>

#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "hostapi/mfc/control_bar.h"
#include "materials/material_browser_host.h"
#include "materials/material_browser_palette.h"
#include "materials/material_editor_palette.h"
#include "materials/material_palette_visibility.h"

CMaterialESWCommand* materialPalettesCommand = nullptr;

namespace {

constexpr DWORD kPaletteSetStyle = 46;
constexpr DWORD kPaletteStyle = 1;

struct Placement {
  int width;
  bool fromRight;  // the left edge from the frame's right side
  int offset;
};

// A new set of the placement on the host's frame: created (0, 0, width, 600), then restored where the
// placement puts it, at the height the frame leaves.
void placeNewSet(CRyUiPaletteSet& set, const Placement& placement) {
  CFrameWnd* frame = nyedGetMainFrame();
  if (frame == nullptr || frame->GetSafeHwnd() == nullptr) {
    return;
  }
  RECT f{};
  frame->GetWindowRect(&f);
  const HWND window = set.GetSafeHwnd();
  const int height = materialPaletteSetHeight(f.bottom - f.top, scaledByDpi(600, window),
                                              scaledByDpi(530, window), scaledByDpi(10, window));
  const int width = scaledByDpi(placement.width, window);
  // On a frame from 0 to 1920 at normal scale, the browser (300 wide, 425 from the right) spans
  // 1495 to 1795 and the editor (325 wide, 100 from the left) spans 100 to 425.
  const int left = placement.fromRight ? f.right - scaledByDpi(placement.offset, window)
                                       : f.left + scaledByDpi(placement.offset, window);
  const int top = f.top + scaledByDpi(200, window);
  const RECT rect{left, top, left + width, top + height};
  set.RestoreControlBar(static_cast<UINT>(-1), &rect);
}

std::wstring title(unsigned id) {
  return staticResourceLibrary().loadResourceString(id);
}

}  // namespace

// At normal scale a frame 1080 high gives 600, one of 580 gives 570, and one of 500 gives 530: the
// minimum is applied last and wins even over the frame's own height.
int materialPaletteSetHeight(int frameHeight, int scale600, int scale530, int scale10) {
  int height = scale600;
  if (height > frameHeight - scale10) {
    height = frameHeight - scale10;
  }
  return std::max(height, scale530);
}

CMaterialESWCommand::~CMaterialESWCommand() {
  if (browserPaletteSet_ != nullptr) {
    // The window is destroyed while both objects are still alive, since its closing messages also
    // reach the palette inside. The set is deleted last because it still refers to the palette.
    browserPaletteSet_->DestroyWindow();
    delete browserPalette_;
    delete browserPaletteSet_;
  } else {
    delete browserPalette_;
  }
  browserPalette_ = nullptr;
  browserPaletteSet_ = nullptr;
  if (editorPaletteSet_ != nullptr) {
    editorPaletteSet_->DestroyWindow();
    delete editorPalette_;
    delete editorPaletteSet_;
    // Keeps isMaterialEditorVisible from reading the deleted set.
    materialEditorPaletteSet = nullptr;
  } else {
    delete editorPalette_;
  }
  editorPalette_ = nullptr;
  editorPaletteSet_ = nullptr;
}

int CMaterialESWCommand::ShowMaterialBrowser(bool show) {
  if (browserPaletteSet_ == nullptr) {
    const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
    const std::wstring name = title(1452);
    auto set = std::make_unique<CMaterialBrowserPaletteSet>();
    // On failure the unique_ptr frees the set and the member stays null, so the next call tries
    // again from the start.
    if (!set->Create(name.c_str(), WS_DLGFRAME, RECT{0, 0, 300, 600}, nyedGetMainFrame(), kPaletteSetStyle)) {
      return 506;
    }
    auto palette = std::make_unique<CMaterialBrowserPalette>();
    // Ownership passes to the member only after the palette was created. If that fails, the set is
    // kept without a palette, and showMaterialBrowser answers 506.
    if (palette->Create(0, name.c_str(), set.get(), kPaletteStyle)) {
      set->AddPalette(palette.get());
      palette->OnThemeChanged();
      browserPalette_ = palette.release();
    }
    set->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    browserPaletteSet_ = set.release();
    placeNewSet(*browserPaletteSet_, Placement{300, true, 425});
  } else if (show && browserPaletteSet_->GetSafeHwnd() != nullptr && browserPaletteSet_->IsWindowVisible()) {
    return 1;
  }
  return showMaterialBrowser(show);
}

void CMaterialESWCommand::ShowMaterialEditor(bool show, const Torvelin::MaterialUI::MaterialInfo* material,
                                             bool setMaterial) {
  // A null material becomes an empty MaterialInfo, so that the editor can also be opened with
  // nothing in it.
  const Torvelin::MaterialUI::MaterialInfo info =
      material != nullptr ? *material : Torvelin::MaterialUI::MaterialInfo{};
  const auto* shown = editorPalette_ != nullptr ? editorPalette_->shownAsset() : nullptr;
  if (!show) {
    if (editorPaletteSet_ != nullptr) {
      showMaterialEditor(false);
    }
    return;
  }
  if (editorPaletteSet_ != nullptr && editorPaletteSet_->GetSafeHwnd() != nullptr &&
      editorPaletteSet_->IsWindowVisible()) {
    // The asset already shown isn't set again, which leaves the editor's present state alone.
    if (info.asset != shown && editorPalette_ != nullptr) {
      editorPalette_->SetMaterial(info, setMaterial);
    }
    return;
  }
  if (editorPaletteSet_ == nullptr) {
    const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
    const std::wstring name = title(41102);
    auto set = std::make_unique<CMaterialEditorPaletteSet>();
    if (!set->Create(name.c_str(), WS_DLGFRAME, RECT{0, 0, 325, 600}, nyedGetMainFrame(), kPaletteSetStyle)) {
      return;
    }
    auto palette = std::make_unique<CMaterialEditorPalette>();
    if (palette->Create(0, name.c_str(), set.get(), kPaletteStyle)) {
      palette->SetFont(set->GetFont());
      set->AddPalette(palette.get());
      palette->OnThemeChanged();
      editorPalette_ = palette.release();
    }
    set->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    editorPaletteSet_ = set.release();
    // Set before showMaterialEditor runs, so visibility queries made from then on find the new
    // set.
    materialEditorPaletteSet = editorPaletteSet_;
    placeNewSet(*editorPaletteSet_, Placement{325, false, 100});
  }
  if (editorPalette_ != nullptr) {
    // The material goes in before the set is shown, so the palette doesn't appear with its former
    // content.
    editorPalette_->SetMaterial(info, setMaterial);
  }
  showMaterialEditor(true);
}

void CMaterialESWCommand::checkInSceneFilter(int commandId) {
  if (browserPalette_ == nullptr || browserPalette_->browser() == nullptr) {
    return;
  }
  Torvelin::MaterialUI::CommandGroup* group = browserPalette_->browser()->GetInSceneMaterialsViewFilters();
  if (group == nullptr) {
    return;
  }
  // Goes through the whole group, and an id that isn't in it checks nothing; the filter is applied
  // and the list redrawn either way.
  for (Torvelin::MaterialUI::Command* command : group->GetCommands()) {
    if (command->GetId() == commandId) {
      command->SetCheckable(true);
      command->SetChecked(true);
    }
  }
  browserPalette_->ApplyInSceneFilter();
  browserPalette_->browser()->InvalidateInSceneMaterials();
}

void CMaterialESWCommand::forgetDrawingAsset(torvelin::platform::assets::IAssetInstance* asset) {
  // editorShows is true only with an editor palette, so the pointer needs no test of its own. The
  // list is refreshed even if the editor shows another asset.
  if (editorShows(asset) && editorPalette_->appearanceEditor() != nullptr) {
    editorPalette_->appearanceEditor()->ClearMaterial();
  }
  refreshInSceneMaterials();
}

bool CMaterialESWCommand::editorShows(const torvelin::platform::assets::IAssetInstance* asset) const {
  return asset != nullptr && editorPalette_ != nullptr && editorPalette_->shownAsset() == asset;
}

void deleteMaterialPalettesCommand() {
  delete materialPalettesCommand;
  // Cleared so that later null tests hold and the next material command can make a new object.
  materialPalettesCommand = nullptr;
}

bool isMaterialEditorVisible() {
  return materialEditorPaletteSet != nullptr && materialEditorPaletteSet->GetSafeHwnd() != nullptr &&
         materialEditorPaletteSet->IsWindowVisible();
}
