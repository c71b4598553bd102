/*
 * Records one frame: hides the path curves, sets the view to the animation's camera, draws into an
 * off-screen bitmap, hands that to the video generator and then updates the progress dialog. The
 * count in the dialog's recording state drives the end: it rises after each reported frame, and
 * passing the timing's frame count closes the progress dialog. Guard objects restore the curves
 * and free the bitmap on every return.
 */
#include "render/animation/record_animation_frame.h"

#include "hostapi/com/hresult.h"
#include "hostapi/db/entity.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/win/gdiplus.h"
#include "hostapi/win/host_clock.h"
#include "render/animation/animation_frame_render.h"
#include "render/animation/animation_view.h"
#include "render/animation/create_video_dlg.h"
#include "render/animation/linked_paths.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/progress_dialog_control.h"

namespace {

// The path curves would show in the frames; they are hidden while one is drawn.
class HiddenPathCurves {
 public:
  HiddenPathCurves(const NyDbNamedPath* cameraPath, const NyDbNamedPath* targetPath)
      : cameraPath_(cameraPath), targetPath_(targetPath) {
    HidePathEntities(cameraPath_, targetPath_, NyDb::kInvisible);
  }
  ~HiddenPathCurves() { HidePathEntities(cameraPath_, targetPath_, NyDb::kVisible); }
  HiddenPathCurves(const HiddenPathCurves&) = delete;
  HiddenPathCurves& operator=(const HiddenPathCurves&) = delete;

 private:
  const NyDbNamedPath* cameraPath_;
  const NyDbNamedPath* targetPath_;
};

// Deletes the GDI bitmap when it goes out of scope. Copying is barred because two owners would
// delete the same handle twice.
class OwnedBitmap {
 public:
  explicit OwnedBitmap(HBITMAP bitmap) : bitmap_(bitmap) {}
  ~OwnedBitmap() {
    if (bitmap_ != nullptr) {
      DeleteObject(bitmap_);
    }
  }
  OwnedBitmap(const OwnedBitmap&) = delete;
  OwnedBitmap& operator=(const OwnedBitmap&) = delete;
  HBITMAP get() const { return bitmap_; }

 private:
  HBITMAP bitmap_;
};

// A path without a curve gives a null id and is passed over; a curve that cannot be opened for
// writing keeps its visibility.
void setCurveVisibility(const NyDbNamedPath* path, NyDb::Visibility visibility) {
  const NyDbObjectId curve = curveEntityId(path);
  if (curve.isNull()) {
    return;
  }
  NyDbObjectPointer<NyDbEntity> entity(curve, NyDb::kForWrite);
  if (entity) {
    entity->setVisibility(visibility);
  }
}

long long counterNow() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

double secondsSince(long long start) {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart > 0 ? static_cast<double>(counterNow() - start) / frequency.QuadPart : 0.0;
}

// The caller owns the returned handle and must delete it, as GetHBITMAP makes a new GDI bitmap
// that outlives the local one. The handle stays null when that conversion fails.
HBITMAP drawFrame(CMotionPathDlg& dialog, const NyDbObjectId& viewId, NyGsView& view, bool rendered,
                  NyDbGlarionRenderSettings* settings, int frameIndex) {
  Gdiplus::Bitmap bitmap(dialog.m_video.frameWidth, dialog.m_video.frameHeight, Gdiplus::PixelFormat32bppRGB);
  RenderAnimationFrame(dialog, viewId, &view, rendered, settings, bitmap, frameIndex);
  HBITMAP handle = nullptr;
  bitmap.GetHBITMAP(Gdiplus::Color(0xFFFFFFFF), &handle);
  return handle;
}

// Shows the frame just recorded; false when the user has cancelled meanwhile.
bool reportFrame(CMotionPathDlg& dialog, long long frameStart) {
  // Messages are handled first, so that a Cancel pressed while the frame was drawn is seen by the
  // test below.
  pumpThreadMessages(dialog.m_recording);
  dialog.m_recording.secondsSpent += secondsSince(frameStart);
  // The average time per recorded frame times the frames still to come: 8 seconds spent after
  // frame 4 of 10 give 8 / 4 * 6 = 12 seconds. The frame number divides here, so it must be at
  // least 1.
  const double secondsLeft = dialog.m_recording.secondsSpent / dialog.m_recording.frameNumber *
                             (dialog.m_timing.frames - dialog.m_recording.frameNumber);
  showRecordingProgress(dialog.m_recording, dialog.m_timing.frames, secondsLeft);
  if (progressDialogCancelled(dialog.m_recording)) {
    return false;
  }
  if (dialog.m_recording.progressDialog != nullptr) {
    dialog.m_recording.progressDialog->Invalidate();
    // Repaints at once rather than when the queue is next emptied, since the next frame may keep
    // the thread busy.
    dialog.m_recording.progressDialog->UpdateWindow();
  }
  return true;
}

}  // namespace

void HidePathEntities(const NyDbNamedPath* cameraPath, const NyDbNamedPath* targetPath,
                      NyDb::Visibility visibility) {
  setCurveVisibility(cameraPath, visibility);
  setCurveVisibility(targetPath, visibility);
}

int RecordAnimationFrame(CMotionPathDlg& dialog, const NyDbObjectId& viewId,
                         NyDbGlarionRenderSettings* settings, const NyDbObjectId& visualStyleId,
                         bool rendered, long long frameStart, const NyDbNamedPath* cameraPath,
                         const NyDbNamedPath* targetPath, NyGsView& graphicsView, int frameIndex) {
  // Stands before the first return, so that the curves are shown again whichever way the function
  // ends.
  const HiddenPathCurves hidden(cameraPath, targetPath);
  if (nydbHostApplicationServices()->workingDatabase() == nullptr || dialog.m_video.generator == nullptr) {
    return E_FAIL;
  }
  graphicsView.setViewport(NyGePoint2d(0, 0), NyGePoint2d(1, 1));
  if (const int status = ComputeAnimationView(viewId, graphicsView); status != 0) {
    destroyProgressDialog(dialog.m_recording);
    return status;
  }
  // Only a frame that is not rendered takes the visual style; a null id keeps the one the view
  // has.
  if (!rendered && !visualStyleId.isNull()) {
    graphicsView.setVisualStyle(visualStyleId);
    graphicsView.invalidate();
    graphicsView.update();
  }
  // Lives to the end of the function, so the handle stays valid while the generator reads it.
  const OwnedBitmap frame(drawFrame(dialog, viewId, graphicsView, rendered, settings, frameIndex));
  if (const int answer = dialog.m_video.generator->AddFrame(frame.get()); answer != kVideoFrameAccepted) {
    destroyProgressDialog(dialog.m_recording);
    return answer;
  }
  if (dialog.m_recording.frameNumber <= dialog.m_timing.frames) {
    if (!reportFrame(dialog, frameStart)) {
      // The flag outlives the dialog, whose own cancel mark is gone after the next line. The frame
      // itself has already been accepted by the generator.
      dialog.m_recording.cancelled = true;
      destroyProgressDialog(dialog.m_recording);
      return 1;
    }
    ++dialog.m_recording.frameNumber;
  }
  // With 3 frames the number goes from 3 to 4 after the last one, and the dialog is closed here.
  if (dialog.m_recording.frameNumber > dialog.m_timing.frames) {
    destroyProgressDialog(dialog.m_recording);
  }
  return 0;
}
