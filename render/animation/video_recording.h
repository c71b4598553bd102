#pragma once
// The OK button of the motion path dialog: the animation recorded to a video file, and the
// dialog's settings written into the drawing.
class CMotionPathDlg;

void SaveVideo(CMotionPathDlg& dialog);
// Asks for the video file and the last choices; false when the user backs out. True ends the
// dialog with its OK (the controls go into the document's record).
bool ShowVideoSaveAsDialog(CMotionPathDlg& dialog);
