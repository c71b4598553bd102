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
// Hands the dialog's pending messages to it, so that its Cancel works while a frame is drawn.
void pumpProgressDialogMessages(CMotionPathDlg& dialog);
// Destroys the window and deletes the dialog; nothing when there is none any more.
void destroyProgressDialog(CMotionPathDlg& dialog);
