#pragma once
// Picking a new camera or target path or point in the drawing, and naming it.
#include <memory>
#include <string>

class CMotionPathDlg;
class CComboBox;
class NyDbNamedPath;

// The pick button of a side: the dialog hides while the drawing is asked; Escape ends the dialog
// window, which the command opens again with the same settings.
void PickCameraOrTarget(CMotionPathDlg& dialog, bool camera);
// The first "Path<n>" or "Point<n>" that names no path or point of the dialog's lists.
std::wstring MakeDefaultPathName(const CMotionPathDlg& dialog, bool path);
