/*
 * Turns the animation's view record to a stored frame and redraws the drawing, and sets the
 * visibility of the camera a view record names. The preview callback and the viewport playback
 * meet in one function, with the frame store as their shared state. A view record is closed before
 * the display or the camera is touched.
 */
#include "render/animation/animation_frame_store.h"

#include "hostapi/db/camera.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/view_table.h"
#include "hostapi/gs/viewport_display.h"

namespace {

NyGePoint3d point(const double (&xyz)[3]) {
  return {xyz[0], xyz[1], xyz[2]};
}

}  // namespace

void SetAnimationViewFrame(AnimationFrameStore* store, int index) {
  if (store == nullptr) {
    return;
  }
  store->currentIndex = index;
  NyDbObjectPointer<NyDbViewTableRecord> view(store->viewId, NyDb::kForWrite);
  if (!view) {
    return;
  }
  // An index past the end, such as 5 with 5 frames, leaves the record's direction alone but still
  // becomes the current index and still redraws.
  if (index >= 0 && index < static_cast<int>(store->frames.size())) {
    const AnimationFrameRecord& frame = store->frames[static_cast<std::size_t>(index)];
    const NyGePoint3d target = point(frame.target);
    view->setTarget(target);
    view->setViewDirection(point(frame.camera) - target);
  }
  view.close();
  nygsUpdateDrawingView();
}

void onPreviewFrame(int index, void* context) {
  SetAnimationViewFrame(static_cast<AnimationFrameStore*>(context), index);
}

Korb::ErrorStatus SetViewCameraVisibility(const NyDbObjectId& viewId, NyDb::Visibility visibility) {
  NyDbObjectPointer<NyDbViewTableRecord> view(viewId, NyDb::kForRead);
  if (!view) {
    return view.openStatus();
  }
  const NyDbObjectId cameraId = view->camera();
  view.close();
  if (cameraId.isNull()) {
    return Korb::eOk;
  }
  NyDbObjectPointer<NyDbCamera> camera(cameraId, NyDb::kForWrite);
  if (!camera) {
    return camera.openStatus();
  }
  return camera->setVisibility(visibility);
}
