#pragma once
// What a cancel of the motion path dialog takes back: the paths and points made and the names
// changed while it was open, and the animation view it made.
#include <string>
#include <vector>

class CMotionPathDlg;

// What this opening of the dialog changed in the drawing, for a cancel to take back.
struct DialogEdits {
  std::vector<std::wstring> newPaths;
  std::vector<std::wstring> newPoints;
  // Each rename in order: the name before and the name after.
  std::vector<std::wstring> renamedFrom;
  std::vector<std::wstring> renamedTo;
  // The view record made for the animation; empty when none was made.
  std::wstring animationViewName;
};

// Erases the paths, then the points, made in the dialog; a path that cannot be erased does not
// keep the others.
void RemoveTemporaryPaths(CMotionPathDlg& dialog);
// Gives renamed paths their old names back, in the order of the renames.
void UndoPathRenames(DialogEdits& edits);
// Erases the view record made for the animation while the dialog was open.
void EraseAnimationView(DialogEdits& edits);
