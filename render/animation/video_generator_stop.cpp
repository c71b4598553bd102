#include "render/animation/video_generator_stop.h"

#include "render/animation/motion_path_dlg.h"

void stopVideoGenerator(CMotionPathDlg& dialog) {
  if (dialog.m_videoGenerator == nullptr) {
    return;
  }
  dialog.m_videoGenerator->AbandonRecording();
  dialog.m_videoGenerator.reset();
}
