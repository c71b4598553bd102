#include "render/animation/video_recording.h"

#include "core/resource_string.h"
#include "hostapi/db/host_application_services.h"
#include "render/animation/animation_playback.h"
#include "render/animation/animation_settings.h"
#include "render/animation/frame_timing.h"
#include "render/animation/linked_paths.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/motion_path_ids.h"
#include "render/animation/motion_path_object.h"
#include "render/animation/video_formats.h"

void SaveVideo(CMotionPathDlg& dialog) {
  // Taking the focus runs the validation of the edit that had it.
  dialog.GetDlgItem(IDOK)->SetFocus();
  if (!isValidFrameRate(dialog.m_timing.frameRate)) {
    return;
  }
  if (dialog.m_links.cameraCombo.GetCount() == 0 || dialog.m_links.targetCombo.GetCount() == 0) {
    ::MessageBoxW(dialog.m_hWnd, resourceString(IDS_NO_LINKS).c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The generator is gone after a preview that failed, or never came when its library is missing:
  // asking for a file then would promise a video that cannot be written.
  if (dialog.m_video.generator == nullptr) {
    ::MessageBoxW(dialog.m_hWnd, resourceString(IDS_NO_VIDEO_GENERATOR).c_str(), nullptr,
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  dialog.ResolveLinkedPaths();
  const LinkedPaths paths(dialog);
  if (!paths.opened()) {
    return;
  }
  if (!dialog.UpdateData(TRUE)) {
    return;
  }
  ApplyResolution(dialog);
  if (!ShowVideoSaveAsDialog(dialog)) {
    return;
  }
  const NyDbObjectId viewId = CreateMotionPathObject(dialog, paths.cameraId(), paths.targetId());
  if (viewId.isNull()) {
    return;
  }
  PlayAnimation(dialog, viewId, paths.camera(), paths.target(), PlaybackMode::kRecord);
  // The settings stand whatever became of the recording.
  WriteAnimationSettings(dialog.docData(), nydbHostApplicationServices()->workingDatabase());
}
