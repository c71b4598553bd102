#include "render/animation/progress_dialog_control.h"

#include "core/resource_string.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/win/text.h"
#include "render/animation/create_video_dlg.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/motion_path_ids.h"
#include "render/animation/time_left.h"

void openProgressDialog(CMotionPathDlg& dialog, int frames) {
  // The motion path dialog has ended with its OK and is hidden; the progress shows over the host's
  // window.
  auto progress = std::make_unique<CCreateVideoDlg>(CWnd::FromHandle(nyedGetMainWindow()));
  if (!progress->Create(CCreateVideoDlg::IDD, CWnd::FromHandle(nyedGetMainWindow()))) {
    return;
  }
  progress->m_progress.SetRange32(0, frames);
  progress->m_progress.SetStep(1);
  progress->ShowWindow(SW_SHOW);
  dialog.m_recording.progressDialog = std::move(progress);
}

void showRecordingProgress(CMotionPathDlg& dialog, double secondsLeft) {
  CCreateVideoDlg* progress = dialog.m_recording.progressDialog.get();
  if (progress == nullptr) {
    return;
  }
  progress->m_frameText = Korb::formatText(resourceString(IDS_RECORDING_FRAME).c_str(),
                                           dialog.m_recording.frameNumber, dialog.m_timing.frames);
  progress->m_timeText = FormatTimeLeft(static_cast<int>(secondsLeft)) + resourceString(IDS_TIME_LEFT_SUFFIX);
  progress->UpdateData(FALSE);
  progress->m_progress.StepIt();
}

bool progressDialogCancelled(const CMotionPathDlg& dialog) {
  return dialog.m_recording.progressDialog != nullptr && dialog.m_recording.progressDialog->m_cancelled;
}

void pumpThreadMessages(CMotionPathDlg& dialog) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    const HWND progress =
        dialog.m_recording.progressDialog != nullptr ? dialog.m_recording.progressDialog->m_hWnd : nullptr;
    if (progress == nullptr || !IsDialogMessageW(progress, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

void destroyProgressDialog(CMotionPathDlg& dialog) {
  if (dialog.m_recording.progressDialog == nullptr) {
    return;
  }
  dialog.m_recording.progressDialog->DestroyWindow();
  dialog.m_recording.progressDialog.reset();
}
