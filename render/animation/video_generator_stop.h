#pragma once
// The end of the dialog's video generator when no complete recording is to be kept.
class CMotionPathDlg;

// Marks what the generator wrote as abandoned, so that no file is left under the chosen name, and
// deletes it; nothing when the dialog has none.
void stopVideoGenerator(CMotionPathDlg& dialog);
