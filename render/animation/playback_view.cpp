/*
 * Builds a second view that shows model space through the current viewport's camera, so that
 * frames can be computed without touching the viewport's own view. The constructor finds the
 * source view, creates the copy on a graphics kernel, copies the camera and then adds model space;
 * a failed step leaves the object empty, which callers test through its bool conversion. The
 * destructor takes the view apart and gives it back to its kernel.
 */
#include "render/animation/playback_view.h"

#include "core/host_helpers.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/gs/graphics_kernel.h"
#include "hostapi/gs/gs_device.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/gs/viewport_display.h"
#include "render/animation/motion_path_dlg.h"

namespace {

void copyCamera(const NyGsView& from, NyGsView& to) {
  to.setViewFromViewport(from.viewportId());
  to.setView(from.position(), from.target(), from.upVector(), from.fieldWidth(), from.fieldHeight(),
             from.isPerspective() ? NyGsView::kPerspective : NyGsView::kParallel);
  to.setEnableFrontClip(from.isFrontClipped());
  to.setEnableBackClip(from.isBackClipped());
  to.setFrontClip(from.frontClip());
  to.setBackClip(from.backClip());
  to.setViewport(from.viewportPixels());
  to.setVisualStyle(from.visualStyle());
}

bool addModelSpace(NyGsView& view, NyGsModel* model) {
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  if (database == nullptr) {
    return false;
  }
  NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(database->modelSpaceId(), NyDb::kForRead);
  return modelSpace && view.add(modelSpace.object(), model);
}

}  // namespace

// The dialog's kernel comes first because the model added below is the dialog's too.
PlaybackView::PlaybackView(CMotionPathDlg& dialog) {
  source_ = nygsGetCurrentGsView(getIntSysVar(L"CVPORT"), true);
  if (source_ == nullptr) {
    return;
  }
  NyGsGraphicsKernel* kernel =
      dialog.m_graphics.kernel != nullptr ? dialog.m_graphics.kernel : source_->graphicsKernel();
  view_ = kernel->createView();
  if (view_ == nullptr) {
    return;
  }
  copyCamera(*source_, *view_);
  // A view without model space is of no use, so it goes back to the kernel that made it, and the
  // null pointer keeps the destructor from deleting it again.
  if (!addModelSpace(*view_, dialog.m_graphics.model)) {
    kernel->deleteView(view_);
    view_ = nullptr;
    return;
  }
  view_->setVisualStyle(source_->visualStyle());
  view_->invalidate();
}

PlaybackView::~PlaybackView() {
  if (view_ == nullptr) {
    return;
  }
  view_->eraseAll();
  // A view that sits on a device is taken off it before it is deleted, so the device keeps no
  // pointer to a deleted view.
  if (NyGsDevice* device = view_->device()) {
    device->erase(view_);
  }
  view_->graphicsKernel()->deleteView(view_);
}
