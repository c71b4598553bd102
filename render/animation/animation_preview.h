#pragma once
// The preview button of the motion path dialog.
class CMotionPathDlg;

void OnPreviewButton(CMotionPathDlg& dialog);
