#include "render/animation/motion_path_dlg.h"
#include "render/animation/video_recording.h"

// The view tools' save-as dialog is not called by this build: the dialog's own choices stand.
bool ShowVideoSaveAsDialog(CMotionPathDlg& dialog) {
  dialog.EndWithOk();
  return true;
}
