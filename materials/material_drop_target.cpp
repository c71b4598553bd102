/*
 * Accepts library materials dragged onto a window and applies them at the drop point. Hovering
 * only tests the format and the browser's drag state; the drop itself resolves the drag text to a
 * material, makes sure the drawing has it, and applies it by name. The answers are 1 for handed on
 * to be applied, 0 for refused or failed, and -1 for not a drop to handle here. While a material
 * is being applied, its asset is also published in a global.
 */
#include "materials/material_drop_target.h"

#include <memory>
#include <string>

#include "hostapi/db/database.h"
#include "hostapi/db/material_assets.h"
#include "materials/material_assignment.h"
#include "materials/material_browser_palette.h"
#include "materials/material_clipboard_record.h"
#include "materials/material_palettes_command.h"
#include "materials/material_service_steps.h"
#include "materials/material_services.h"
#include "materials/material_utilities.h"

namespace {

using torvelin::platform::assets::IAssetInstance;

bool offersMaterialDrag(COleDataObject* data) {
  return data->IsDataAvailable(static_cast<CLIPFORMAT>(materialDragFormatId())) != FALSE;
}

// While the module's own browser widget exists, only the drags it started are taken.
bool browserRefusesDrag() {
  if (materialPalettesCommand == nullptr || materialPalettesCommand->browserPalette() == nullptr)
    return false;
  const Torvelin::MaterialUI::MaterialBrowser* browser = materialPalettesCommand->browserPalette()->browser();
  return browser != nullptr && !browser->IsDragging();
}

}  // namespace

CTessaraMaterialUiDropTarget::~CTessaraMaterialUiDropTarget() = default;

DROPEFFECT CTessaraMaterialUiDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState,
                                                     CPoint point) {
  return OnDragOver(window, data, keyState, point);
}

DROPEFFECT CTessaraMaterialUiDropTarget::OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) {
  if (data == nullptr) return DROPEFFECT_NONE;
  if (!offersMaterialDrag(data)) return DROPEFFECT_NOT_HANDLED;
  return browserRefusesDrag() ? DROPEFFECT_NONE : DROPEFFECT_COPY;
}

BOOL CTessaraMaterialUiDropTarget::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT, CPoint point) {
  // Both 0 and -1 become FALSE, since this call has no way to tell them apart.
  return handleMaterialDrop(this, window, data, point) == 1 ? TRUE : FALSE;
}

DROPEFFECT CTessaraMaterialUiDropTarget::OnDropEx(CWnd* window, COleDataObject* data, DROPEFFECT, DROPEFFECT,
                                                  CPoint point) {
  // As drop effects, 0 is none and 1 is copy; -1 is MFC's sign for an unhandled drop, after which
  // it calls OnDrop.
  return static_cast<DROPEFFECT>(handleMaterialDrop(this, window, data, point));
}

int handleMaterialDrop(CTessaraMaterialUiDropTarget*, CWnd*, COleDataObject* data, CPoint point) {
  if (data == nullptr || data->GetIDataObject(FALSE) == nullptr || !offersMaterialDrag(data)) return -1;
  if (browserRefusesDrag()) return 0;
  const Torvelin::MaterialUI::MaterialInfo info = getDraggedMaterial(data->GetIDataObject(FALSE));
  const DroppedMaterial dropped = materialToDrop(info);
  if (dropped.answer != 1) return dropped.answer;
  IAssetInstance* asset = dropped.asset;
  const std::wstring name = trimmedName(getLocalizedAssetName(asset));
  // Declared after dropped, so it is destroyed first: the global is cleared before an owned copy
  // of the asset is freed, even if applying throws.
  const DropScopeGuard dropping([asset] { droppedMaterialAsset = asset; },
                                [] { droppedMaterialAsset = nullptr; });
  const int pixel[2] = {point.x, point.y};
  applyMaterialAtScreenPoint(name, pixel);
  return 1;
}

// When a copy is made, the result owns it and asset points into it, so asset is valid only as long
// as the result lives. An asset used directly leaves copy empty.
DroppedMaterial materialToDrop(const Torvelin::MaterialUI::MaterialInfo& info) {
  DroppedMaterial dropped;
  if (info.asset != nullptr) {
    const NyDbObjectId material = nydbGetMaterialObjectIdFromAsset(info.asset);
    if (material.isNull()) {
      dropped.answer = -1;
      return dropped;
    }
    // A material of the working drawing needs no copy; one from another database is cloned and
    // added to the drawing first.
    if (material.database() == nydbHostApplicationServices()->workingDatabase()) {
      dropped.asset = info.asset;
    } else {
      auto* manager = Torvelin::MaterialUI::MaterialUIManager::Instance();
      dropped.copy.reset(manager != nullptr ? manager->DeepClone(info.asset) : nullptr);
      // A copy the drawing could not take would apply whatever its name finds there.
      if (dropped.copy != nullptr && createDrawingMaterialFromAsset(dropped.copy.get(), L"") != 0) {
        dropped.asset = dropped.copy.get();
      }
    }
  } else {
    bool created = false;
    dropped.asset = getOrCreateAssetFromBrowserItem(info, created, false);
    if (dropped.asset != nullptr && created) {
      // Ownership is taken before the drawing is asked, so a newly created asset is freed with the
      // result even when the drawing refuses it and the answer is 0.
      dropped.copy = ownedCreatedAsset(dropped.asset, *info.item);
      dropped.asset =
          createDrawingMaterialFromAsset(dropped.copy.get(), L"") != 0 ? dropped.copy.get() : nullptr;
    }
  }
  dropped.answer = dropped.asset != nullptr ? 1 : 0;
  return dropped;
}

DropScopeGuard::DropScopeGuard(std::function<void()> enter, std::function<void()> exit)
    : exit_(std::move(exit)) {
  // If enter throws, the guard was never fully constructed and exit does not run. Either function
  // may be empty.
  if (enter) enter();
}

DropScopeGuard::~DropScopeGuard() {
  if (exit_) exit_();
}
