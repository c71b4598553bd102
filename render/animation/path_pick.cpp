/*
 * Lets the user pick a curve or a point in the drawing and makes it the camera's or the target's
 * link. PickCameraOrTarget starts the editor command and goes to pickPath or pickPoint as the
 * side's radio says. Each of them ends the command after a successful pick, has CreatePathFromPick
 * name and store the object, and then records its id and text in the dialog's links. False from
 * either means that the pick itself failed, which cancels the editor command; giving up in the
 * name dialog still returns true.
 */
#include "render/animation/path_pick.h"

#include <algorithm>
#include <vector>

#include "core/resource_string.h"
#include "hostapi/db/curve.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/entity_selection.h"
#include "hostapi/ed/print.h"
#include "hostapi/ed/prompts.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/scene/curve_path.h"
#include "hostapi/scene/point_path.h"
#include "hostapi/win/text.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/motion_path_ids.h"
#include "render/animation/named_path_links.h"
#include "render/animation/path_naming.h"

namespace {

bool contains(const std::vector<std::wstring>& names, const std::wstring& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Asks for a curve until one is picked; false when the pick is cancelled.
bool pickCurve(NyDbObjectId& curveId) {
  const std::wstring prompt = resourceString(IDS_SELECT_PATH);
  for (;;) {
    ads_name picked{};
    ads_point point{};
    const int answer = nyedEntSel(prompt.c_str(), picked, point);
    if (answer == RTCAN) {
      return false;
    }
    if (answer != RTNORM) {
      continue;
    }
    NyDbObjectId id;
    nydbGetObjectId(id, picked);
    NyDbObjectPointer<NyDbCurve> curve(id, NyDb::kForRead);
    // The id is accepted only if the entity opens as a curve; otherwise the user is told and asked
    // again.
    if (curve) {
      curveId = id;
      return true;
    }
    // The text is passed as an argument, so a percent sign in it is not read as a format.
    nyutPrintf(L"%s", resourceString(IDS_NOT_A_PATH_CURVE).c_str());
  }
}

// The other side's combo follows a new path: the camera keeps its choice, the target takes item 0.
void refillOtherSide(CMotionPathDlg& dialog, bool camera) {
  // Sides that are on a point are left alone, since new paths do not appear in a list of points.
  if (camera && dialog.IsDlgButtonChecked(IDC_TARGET_ON_PATH) == BST_CHECKED) {
    FillTargetLinkCombo(dialog);
    dialog.m_links.targetCombo.SetCurSel(0);
    dialog.m_links.targetCombo.GetLBText(0, dialog.m_links.targetText);
  } else if (!camera && dialog.IsDlgButtonChecked(IDC_CAMERA_ON_PATH) == BST_CHECKED) {
    FillCameraLinkCombo(dialog);
    const int kept = dialog.m_links.cameraCombo.FindStringExact(-1, dialog.m_links.cameraText);
    // When the kept text is no longer listed this passes CB_ERR, which clears the selection.
    dialog.m_links.cameraCombo.SetCurSel(kept);
  }
}

bool pickPath(CMotionPathDlg& dialog, bool camera) {
  NyDbObjectId curveId;
  if (!pickCurve(curveId)) {
    return false;
  }
  // The editor command ends before the name dialog opens.
  dialog.CompleteEditorCommand();
  dialog.m_namedPaths.nameDialog.m_caption = resourceString(IDS_PATH_NAME_CAPTION).c_str();
  dialog.m_namedPaths.nameDialog.m_name = MakeDefaultPathName(dialog, true).c_str();
  auto path = std::make_unique<NyDbCurvePath>();
  path->setEntityId(curveId);
  CComboBox& combo = camera ? dialog.m_links.cameraCombo : dialog.m_links.targetCombo;
  if (!CreatePathFromPick(dialog, std::move(path), combo, {})) {
    // The pick succeeded and its command is already complete, so a cancelled name must not make
    // the caller cancel that command.
    return true;
  }
  CString name = dialog.m_namedPaths.nameDialog.m_name;
  name.Trim();
  if (camera) {
    dialog.m_links.cameraPath = GetNamedPathId(name.str());
    // Set before OnCameraLinkPath, which refills the combo and selects the entry by this text.
    dialog.m_links.cameraText = name;
    dialog.OnCameraLinkPath();
  } else {
    dialog.m_links.targetPath = GetNamedPathId(name.str());
    dialog.m_links.targetText = name;
    dialog.OnTargetLinkPath();
  }
  refillOtherSide(dialog, camera);
  return true;
}

bool pickPoint(CMotionPathDlg& dialog, bool camera) {
  ads_point picked{};
  if (nyedGetPoint(nullptr, resourceString(IDS_SPECIFY_POINT).c_str(), picked) != RTNORM) {
    return false;
  }
  dialog.CompleteEditorCommand();
  // The host has no user coordinate systems: a picked point is in world coordinates already.
  const NyGePoint3d point(picked[0], picked[1], picked[2]);
  dialog.m_namedPaths.nameDialog.m_caption = resourceString(IDS_POINT_NAME_CAPTION).c_str();
  dialog.m_namedPaths.nameDialog.m_name = MakeDefaultPathName(dialog, false).c_str();
  CComboBox& combo = camera ? dialog.m_links.cameraCombo : dialog.m_links.targetCombo;
  // The text is made with the list's own precision, so that the entry can be found again by its
  // coordinates.
  if (CreatePathFromPick(dialog, std::make_unique<NyDbPointPath>(point), combo,
                         formatPointText(point, dialog.m_namedPaths.coordinatePrecision))) {
    CString name = dialog.m_namedPaths.nameDialog.m_name;
    name.Trim();
    (camera ? dialog.m_links.cameraPath : dialog.m_links.targetPath) = GetNamedPathId(name.str());
    CString& kept = camera ? dialog.m_links.cameraText : dialog.m_links.targetText;
    // For a point the kept text is the whole combo entry with coordinates and name, read from the
    // item CreatePathFromPick selected.
    combo.GetLBText(combo.GetCurSel(), kept);
  }
  return true;
}

}  // namespace

// Tries 1, 2, 3 and so on, checking only the list of the same kind. A suggestion may therefore
// equal a name of the other kind, and CreatePathFromPick then asks whether to replace it.
std::wstring MakeDefaultPathName(const CMotionPathDlg& dialog, bool path) {
  const std::wstring format = resourceString(path ? IDS_DEFAULT_PATH_NAME : IDS_DEFAULT_POINT_NAME);
  const std::vector<std::wstring>& taken =
      path ? dialog.m_namedPaths.pathNames : dialog.m_namedPaths.pointNames;
  for (int n = 1;; ++n) {
    std::wstring name = Korb::formatText(format.c_str(), n);
    if (!contains(taken, name)) {
      return name;
    }
  }
}

void PickCameraOrTarget(CMotionPathDlg& dialog, bool camera) {
  // Brings the controls' values into the dialog's members before the editor takes over.
  dialog.UpdateData(TRUE);
  dialog.BeginEditorCommand();
  const bool onPath =
      dialog.IsDlgButtonChecked(camera ? IDC_CAMERA_ON_PATH : IDC_TARGET_ON_PATH) == BST_CHECKED;
  const bool picked = onPath ? pickPath(dialog, camera) : pickPoint(dialog, camera);
  if (!picked) {
    // Set before the command is cancelled, so the wish to run again is already recorded when the
    // dialog ends.
    dialog.m_reRunWanted = true;
    dialog.CancelEditorCommand();
    dialog.m_video.generator.reset();  // the window made again makes its own
    return;
  }
  dialog.UpdateControlStates();
  // Both combos are redone because a pick on one side can refill the other.
  dialog.SetEllipsisText(dialog.m_links.cameraCombo);
  dialog.SetEllipsisText(dialog.m_links.targetCombo);
}
