#pragma once
// The named paths of the drawing as the link combos list them, and the way back from a link entry to
// its named path.
#include <string>
#include <vector>

#include "hostapi/db/geometry.h"
#include "hostapi/db/object_id.h"
#include "hostapi/mfc/controls.h"
#include "render/animation/path_name_dlg.h"

class CMotionPathDlg;

// The camera's and the target's link: the combos, the entry each side keeps, and the named paths
// resolved from them before a preview or a recording.
struct MotionPathLinks {
  CComboBox cameraCombo;
  CComboBox targetCombo;
  // The chosen item's text, else the combo's edit text.
  CString cameraText;
  CString targetText;
  // The combo's text was typed: a rename waits for the focus to leave.
  bool cameraEdited = false;
  bool targetEdited = false;
  NyDbObjectId cameraPath;
  NyDbObjectId targetPath;
  bool noTarget = false;  // the target is the no-target entry
};

// The drawing's named paths as the link combos list them, and the dialog that names a new one.
struct NamedPathLists {
  explicit NamedPathLists(CWnd* owner) : nameDialog(owner) {}

  std::vector<std::wstring> pointEntries;  // "x,y,z  (name)" of each point with a position
  std::vector<std::wstring> pathNames;
  std::vector<std::wstring> pointNames;
  int coordinatePrecision = 4;  // LUPREC when the dialog opened
  CPathNameDlg nameDialog;
};

// Fills the dialog's lists from the named-path dictionary and both link combos with the paths.
void FillNamedPathList(CMotionPathDlg& dialog);
void FillCameraLinkCombo(CMotionPathDlg& dialog);
void FillTargetLinkCombo(CMotionPathDlg& dialog);

// "x,y,z" with the precision as width and decimals of each coordinate.
std::wstring formatPointText(const NyGePoint3d& point, int precision);
// The combo entry of a point: its coordinates, two blanks and the name in parentheses.
std::wstring pointEntryText(const NyGePoint3d& point, const std::wstring& name, int precision);
// The coordinate part of a point entry.
std::wstring pointEntryCoordinates(const std::wstring& entry);

// The named path of the name; null when the dictionary or the name is missing.
NyDbObjectId GetNamedPathId(const std::wstring& name);
// The first point path, in dictionary order, whose point has this coordinate text; null for none.
NyDbObjectId FindPointPathAt(const std::wstring& coordinates, int precision);
// The coordinate text of the point path of the name; empty when there is none.
std::wstring GetPointPathText(const std::wstring& name, int precision);
