#pragma once
// The recording's modeless progress dialog, made at the start of a recording and destroyed once,
// however the recording ends.
class CMotionPathDlg;

// Makes and shows the dialog with its bar running from 0 to the frame count in steps of 1.
void openProgressDialog(CMotionPathDlg& dialog, int frames);
// Shows the frame being recorded and the time left, and steps the bar.
void showRecordingProgress(CMotionPathDlg& dialog, double secondsLeft);
// True once the user pressed the dialog's Cancel.
bool progressDialogCancelled(const CMotionPathDlg& dialog);
// Handles every message waiting for the thread between two frames (the progress dialog's first
// offered to its keyboard handling), so that the host stays responsive and Cancel works.
void pumpThreadMessages(CMotionPathDlg& dialog);
// Destroys the window and deletes the dialog; nothing when there is none any more.
void destroyProgressDialog(CMotionPathDlg& dialog);
