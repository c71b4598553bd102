#pragma once
// The recording's modeless progress dialog, made at the start of a recording and destroyed once,
// however the recording ends.
#include <memory>

class CCreateVideoDlg;

// A recording while it runs.
struct RecordingProgress {
  // The progress dialog; null when no recording runs.
  std::unique_ptr<CCreateVideoDlg> progressDialog;
  int frameNumber = 0;      // the frame being recorded, from 1
  double secondsSpent = 0;  // on the recorded frames so far
  bool cancelled = false;   // the user stopped it with the progress dialog's Cancel
};

// Makes and shows the dialog with its bar running from 0 to the frame count in steps of 1.
void openProgressDialog(RecordingProgress& recording, int frames);
// Shows the frame being recorded and the time left, and steps the bar.
void showRecordingProgress(RecordingProgress& recording, int frames, double secondsLeft);
// True once the user pressed the dialog's Cancel.
bool progressDialogCancelled(const RecordingProgress& recording);
// Handles every message waiting for the thread between two frames (the progress dialog's first
// offered to its keyboard handling), so that the host stays responsive and Cancel works.
void pumpThreadMessages(const RecordingProgress& recording);
// Destroys the window and deletes the dialog; nothing when there is none any more.
void destroyProgressDialog(RecordingProgress& recording);
