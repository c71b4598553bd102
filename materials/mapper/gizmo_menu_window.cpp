/*
 * Turns the gizmo's menu commands into a new edit mode or mapping. Move and Rotate set the check
 * fields, and switchGizmoEditMode reads those fields back to choose the mode. Reset and Fit do
 * their own work under a document lock first, then pass through the same switch so that the gizmo
 * is refreshed and redrawn.
 */
#include "materials/mapper/gizmo_menu_window.h"

#include "hostapi/ed/ax_doc_lock.h"
#include "hostapi/ed/document.h"
#include "materials/mapper/gizmo_edit_loop.h"
#include "materials/mapper/mapper_gizmo_imp.h"
#include "materials/mapper/mapper_gizmos.h"
#include "materials/mapper/mapper_state.h"

namespace {

NyDbDatabase* currentDatabase() {
  NyApDocument* document = curDoc();
  return document != nullptr ? document->database() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CGizmoMenuWnd, CWnd)
ON_COMMAND(kGizmoMenuMove, &CGizmoMenuWnd::OnMove)
ON_COMMAND(kGizmoMenuRotate, &CGizmoMenuWnd::OnRotate)
ON_COMMAND(kGizmoMenuReset, &CGizmoMenuWnd::OnReset)
ON_COMMAND(kGizmoMenuFit, &CGizmoMenuWnd::OnFit)
END_MESSAGE_MAP()

void CGizmoMenuWnd::syncMenuChecks() {
  moveCheck_ = 0;
  rotateCheck_ = 0;
  if (gizmoEditMode == 1) {
    moveCheck_ = kChecked;
  } else if (gizmoEditMode == 2) {
    rotateCheck_ = kChecked;
  }
}

void CGizmoMenuWnd::OnMove() {
  moveCheck_ = kChecked;
  switchGizmoEditMode();
}

void CGizmoMenuWnd::OnRotate() {
  // switchGizmoEditMode tests the move check first, so one left set here would keep the gizmo in
  // Move.
  moveCheck_ = 0;
  rotateCheck_ = kChecked;
  switchGizmoEditMode();
}

void CGizmoMenuWnd::OnFit() {
  const NyAxDocLock lock(currentDatabase());
  if (lock.lockStatus() != 0) return;
  FitMappingToObjects();
  switchGizmoEditMode();
}

void CGizmoMenuWnd::OnReset() {
  const NyAxDocLock lock(currentDatabase());
  // Without the lock the command ends with mapping, gizmo and checks untouched.
  if (lock.lockStatus() != 0) return;
  if (activeMapperGizmo != nullptr && activeMapperGizmo->implementation() != nullptr) {
    activeMapperGizmo->resetShape();
    ApplyMappingOfType(mappingSelection, mappingType, activeMapperGizmo->implementation()->shapeTransform());
  }
  // The checks are read again from gizmoEditMode, so the switch below keeps the mode that was
  // running before the reset.
  syncMenuChecks();
  switchGizmoEditMode();
}

// With neither check set the mode stays as it is and the gizmo is only refreshed. The
// implementation and gizmoEditMode change together, because syncMenuChecks later rebuilds the
// checks from gizmoEditMode.
void CGizmoMenuWnd::switchGizmoEditMode() {
  NyGzMaterialMapperImp* imp = activeMapperGizmo != nullptr ? activeMapperGizmo->implementation() : nullptr;
  if (imp == nullptr) return;
  if ((moveCheck_ & kChecked) != 0) {
    imp->setEditMode(1);
    gizmoEditMode = 1;
  } else if ((rotateCheck_ & kChecked) != 0) {
    imp->setEditMode(2);
    gizmoEditMode = 2;
  }
  activeMapperGizmo->refresh();
  activeMapperGizmo->redraw();
}
