#pragma once
// The preview button of the motion path dialog.
class CMotionPathDlg;

void OnPreviewButton(CMotionPathDlg& dialog);
// Opens the linked paths as their links say (a null id counts as open); false when one cannot be.
bool linkedPathsOpen(CMotionPathDlg& dialog);
