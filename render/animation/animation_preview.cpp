#include "render/animation/animation_preview.h"

#include "core/host_helpers.h"
#include "hostapi/db/open_object.h"
#include "hostapi/scene/curve_path.h"
#include "hostapi/scene/point_path.h"
#include "render/animation/animation_playback.h"
#include "render/animation/frame_timing.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/motion_path_ids.h"
#include "render/animation/motion_path_object.h"
#include "render/animation/video_formats.h"

namespace {

bool pathOpens(const NyDbObjectId& id, bool point) {
  if (id.isNull()) {
    return true;
  }
  if (point) {
    return static_cast<bool>(NyDbObjectPointer<NyDbPointPath>(id, NyDb::kForRead));
  }
  return static_cast<bool>(NyDbObjectPointer<NyDbCurvePath>(id, NyDb::kForRead));
}

}  // namespace

bool linkedPathsOpen(CMotionPathDlg& dialog) {
  const bool cameraOnPoint = dialog.IsDlgButtonChecked(IDC_CAMERA_ON_POINT) == BST_CHECKED;
  const bool targetOnPoint = dialog.IsDlgButtonChecked(IDC_TARGET_ON_POINT) == BST_CHECKED;
  return pathOpens(dialog.m_cameraPath, cameraOnPoint) &&
         (dialog.m_noTarget || pathOpens(dialog.m_targetPath, targetOnPoint));
}

void OnPreviewButton(CMotionPathDlg& dialog) {
  dialog.m_playing = true;
  CString frames;
  dialog.GetDlgItemText(IDC_FRAMES, frames);
  dialog.m_frames = leadingInteger(frames.str());
  dialog.ResolveLinkedPaths();
  ApplyResolution(dialog);
  if (!linkedPathsOpen(dialog)) {
    return;
  }
  const NyDbObjectId target = dialog.m_noTarget ? NyDbObjectId() : dialog.m_targetPath;
  const NyDbObjectId viewId = CreateMotionPathObject(dialog, dialog.m_cameraPath, target);
  if (!viewId.isNull()) {
    PlayAnimation(dialog, viewId, dialog.m_cameraPath, target, PlaybackMode::kPreview);
  }
}
