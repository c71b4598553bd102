#pragma once
// What a cancel of the motion path dialog takes back: the paths and points made and the names
// changed while it was open, and the animation view it made.
class CMotionPathDlg;

// Erases the paths, then the points, made in the dialog; a path that cannot be erased does not
// keep the others.
void RemoveTemporaryPaths(CMotionPathDlg& dialog);
// Gives renamed paths their old names back, in the order of the renames.
void UndoPathRenames(CMotionPathDlg& dialog);
// Erases the view record made for the animation while the dialog was open.
void EraseAnimationView(CMotionPathDlg& dialog);
