#pragma once
// The drop target that applies materials dragged from the material browser onto the drawing view:
// the object under the cursor gets the material, or with Ctrl the face under it.
#include <functional>
#include <memory>

#include "hostapi/mtl/material_ui.h"
#include "hostapi/ui/drop_target.h"

class CTessaraMaterialUiDropTarget : public CRyUiDropTarget {
 public:
  ~CTessaraMaterialUiDropTarget() override;
  // 1 copy for the module's own drags, 0 none, -1 for data that is not a material's.
  DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
  BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) override;
  DROPEFFECT OnDropEx(CWnd* window, COleDataObject* data, DROPEFFECT defaultEffect, DROPEFFECT effects,
                      CPoint point) override;
};

// -1 not a material's data, 0 nothing dropped, 1 dropped (whether or not the point hit anything).
int handleMaterialDrop(CTessaraMaterialUiDropTarget* target, CWnd* window, COleDataObject* data,
                       CPoint point);

// What a drop of the dragged material applies: answer 1 with the asset (a copy made a material of
// this drawing, kept in `copy` for the drop, when the material is another drawing's), 0 when there
// is none, -1 when the asset is no drawing material's.
struct DroppedMaterial {
  int answer = 0;
  torvelin::platform::assets::IAssetInstance* asset = nullptr;
  std::unique_ptr<torvelin::platform::assets::IAssetInstance> copy;
};
DroppedMaterial materialToDrop(const Torvelin::MaterialUI::MaterialInfo& info);

// Runs `enter` now and `exit` when the scope ends, also when an exception leaves it.
class DropScopeGuard {
 public:
  DropScopeGuard(std::function<void()> enter, std::function<void()> exit);
  ~DropScopeGuard();
  DropScopeGuard(const DropScopeGuard&) = delete;
  DropScopeGuard& operator=(const DropScopeGuard&) = delete;

 private:
  std::function<void()> exit_;
};
