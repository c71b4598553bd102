/*
 * Runs the modeless progress dialog of a recording through the pointer held in RecordingProgress.
 * A null pointer is a valid state for the functions that use an open dialog, so a recording can go
 * on without one. Between frames the caller pumps messages, which lets a press of Cancel arrive,
 * then updates the texts and asks whether the user cancelled.
 */
#include "render/animation/progress_dialog_control.h"

#include "core/resource_string.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/win/text.h"
#include "render/animation/create_video_dlg.h"
#include "render/animation/motion_path_ids.h"
#include "render/animation/time_left.h"

void openProgressDialog(RecordingProgress& recording, int frames) {
  // The motion path dialog has ended with its OK and is hidden; the progress shows over the host's
  // window.
  auto progress = std::make_unique<CCreateVideoDlg>(CWnd::FromHandle(nyedGetMainWindow()));
  // When the window cannot be created, the local pointer deletes the dialog object and the
  // recording's pointer is left as it was.
  if (!progress->Create(CCreateVideoDlg::IDD, CWnd::FromHandle(nyedGetMainWindow()))) {
    return;
  }
  // One step per frame fills the bar exactly: 50 frames take it from 0 to 50.
  progress->m_progress.SetRange32(0, frames);
  progress->m_progress.SetStep(1);
  progress->ShowWindow(SW_SHOW);
  recording.progressDialog = std::move(progress);
}

void showRecordingProgress(RecordingProgress& recording, int frames, double secondsLeft) {
  CCreateVideoDlg* progress = recording.progressDialog.get();
  if (progress == nullptr) {
    return;
  }
  progress->m_frameText =
      Korb::formatText(resourceString(IDS_RECORDING_FRAME).c_str(), recording.frameNumber, frames);
  // The cast drops the fraction, so 59.9 seconds are shown as 59.
  progress->m_timeText = FormatTimeLeft(static_cast<int>(secondsLeft)) + resourceString(IDS_TIME_LEFT_SUFFIX);
  // FALSE moves the two texts from the members into the controls; without it the window would keep
  // the old ones.
  progress->UpdateData(FALSE);
  progress->m_progress.StepIt();
}

bool progressDialogCancelled(const RecordingProgress& recording) {
  return recording.progressDialog != nullptr && recording.progressDialog->m_cancelled;
}

void pumpThreadMessages(const RecordingProgress& recording) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // Read anew for each message, since handling the one before may have closed the window.
    const HWND progress = recording.progressDialog != nullptr ? recording.progressDialog->m_hWnd : nullptr;
    if (progress == nullptr || !IsDialogMessageW(progress, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

void destroyProgressDialog(RecordingProgress& recording) {
  if (recording.progressDialog == nullptr) {
    return;
  }
  recording.progressDialog->DestroyWindow();
  recording.progressDialog.reset();
}
