#include "render/animation/animation_preview.h"

#include "hostapi/ed/main_window.h"
#include "hostapi/gs/dynamic_tessellation.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/mfc/window_api.h"
#include "render/animation/animation_playback.h"
#include "render/animation/frame_timing.h"
#include "render/animation/linked_paths.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/motion_path_ids.h"
#include "render/animation/motion_path_object.h"
#include "render/animation/video_formats.h"

namespace {

// While a preview plays the drawing has the user's attention: the dialog steps aside, the host's
// window takes the focus, and the dynamic tessellation keeps still. All of it comes back at the end.
class PreviewStage {
 public:
  explicit PreviewStage(CMotionPathDlg& dialog)
      : dialog_(dialog), tessellationWasSuspended_(nygsSuspendDynamicTessellation(true)) {
    const HWND mainWindow = nyedGetMainWindow();
    EnableWindow(mainWindow, TRUE);
    SetFocus(mainWindow);
    dialog_.ShowWindow(SW_HIDE);
  }
  ~PreviewStage() {
    nygsSuspendDynamicTessellation(tessellationWasSuspended_);
    nygsUpdateDrawingView();
    EnableWindow(nyedGetMainWindow(), FALSE);
    dialog_.ShowWindow(SW_SHOW);
    dialog_.EnableWindow(TRUE);
    dialog_.SetFocus();
  }
  PreviewStage(const PreviewStage&) = delete;
  PreviewStage& operator=(const PreviewStage&) = delete;

 private:
  CMotionPathDlg& dialog_;
  bool tessellationWasSuspended_;
};

}  // namespace

void OnPreviewButton(CMotionPathDlg& dialog) {
  // Stays set after the preview: the Escape that stopped it must not also close the dialog.
  dialog.m_playback.playing = true;
  CString frames;
  dialog.GetDlgItemText(IDC_FRAMES, frames);
  dialog.m_timing.frames = leadingInteger(frames.str());
  dialog.ResolveLinkedPaths();
  ApplyResolution(dialog);
  PreviewStage stage(dialog);
  const LinkedPaths paths(dialog);
  if (!paths.opened()) {
    return;
  }
  const NyDbObjectId viewId = CreateMotionPathObject(dialog, paths.cameraId(), paths.targetId());
  if (!viewId.isNull()) {
    PlayAnimation(dialog, viewId, paths.camera(), paths.target(), PlaybackMode::kPreview);
  }
}
