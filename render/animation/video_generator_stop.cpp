#include "render/animation/video_generator_stop.h"

#include "render/animation/motion_path_dlg.h"

void stopVideoGenerator(CMotionPathDlg& dialog) {
  if (dialog.m_video.generator == nullptr) {
    return;
  }
  dialog.m_video.generator->AbandonRecording();
  dialog.m_video.generator.reset();
}
