/*
 * Fills the camera and target combos from the drawing's named paths, keeps the two sides
 * consistent, and turns the chosen entries back into object ids. FillNamedPathList reads the
 * dictionary into the dialog's lists, and the later refills use those lists without reading the
 * drawing. The radio handlers refill a combo, restore the kept text where it is still listed and
 * then store what was really chosen. ResolveLinkedPaths finds paths by name but points by their
 * coordinate text, so entries and lookups must use the same precision.
 */
#include "render/animation/named_path_links.h"

#include <vector>

#include "core/resource_string.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/scene/curve_path.h"
#include "hostapi/scene/path_dictionaries.h"
#include "hostapi/scene/point_path.h"
#include "hostapi/win/text.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/motion_path_ids.h"

namespace {

NyDbDatabase* workingDatabase() {
  return nydbHostApplicationServices()->workingDatabase();
}

void emptyCombo(CComboBox& combo) {
  combo.SetWindowText(L"");
  combo.ResetContent();
}

void addTexts(CComboBox& combo, const std::vector<std::wstring>& texts) {
  for (const std::wstring& text : texts) {
    combo.AddString(text.c_str());
  }
}

// In an empty combo the count is 0, so this passes -1, which clears the selection.
void chooseLast(CComboBox& combo) {
  combo.SetCurSel(combo.GetCount() - 1);
}

// Chooses the item of exactly this text; CB_ERR when there is none.
int chooseExact(CComboBox& combo, const CString& text) {
  // The start index -1 makes the search cover the whole list from the first item.
  const int found = combo.FindStringExact(-1, text);
  if (found != CB_ERR) {
    combo.SetCurSel(found);
  }
  return found;
}

void keepChosenText(const CComboBox& combo, CString& kept) {
  const int chosen = combo.GetCurSel();
  if (chosen != CB_ERR) {
    combo.GetLBText(chosen, kept);
  } else {
    combo.GetWindowText(kept);
  }
}

// Both combos are updated because a change on one side can refill the other.
void updateControls(CMotionPathDlg& dialog) {
  dialog.UpdateControlStates();
  dialog.SetEllipsisText(dialog.m_links.cameraCombo);
  dialog.SetEllipsisText(dialog.m_links.targetCombo);
}

}  // namespace

// Works in two steps: precision 4 first builds the format "%4.4f,%4.4f,%4.4f", which then turns
// the point (1, 2.5, 0) into "1.0000,2.5000,0.0000". The doubled percent signs survive the first
// step as single ones.
std::wstring formatPointText(const NyGePoint3d& point, int precision) {
  const std::wstring format = Korb::formatText(L"%%%d.%df,%%%d.%df,%%%d.%df", precision, precision, precision,
                                               precision, precision, precision);
  return Korb::formatText(format.c_str(), point.x, point.y, point.z);
}

std::wstring pointEntryText(const NyGePoint3d& point, const std::wstring& name, int precision) {
  return formatPointText(point, precision) + L"  (" + name + L")";
}

// Cuts at the last "  (": "1.0000,2.5000,0.0000  (A)" gives "1.0000,2.5000,0.0000". Text without
// that mark comes back whole.
std::wstring pointEntryCoordinates(const std::wstring& entry) {
  const auto suffix = entry.rfind(L"  (");
  return suffix == std::wstring::npos ? entry : entry.substr(0, suffix);
}

// The combos are added to without being emptied, so a second call would list each path twice;
// RefreshLinkLists is the way to read the drawing again.
void FillNamedPathList(CMotionPathDlg& dialog) {
  dialog.m_namedPaths.pointEntries.clear();
  dialog.m_namedPaths.pathNames.clear();
  dialog.m_namedPaths.pointNames.clear();
  NyDbDictionary* opened = nullptr;
  if (nydbGetNamedPathDictionary(workingDatabase(), opened, NyDb::kForRead, false) != Korb::eOk ||
      opened == nullptr) {
    return;
  }
  NyDbObjectPointer<NyDbDictionary> dictionary(opened);
  for (auto it = dictionary->newIterator(); !it->done(); it->next()) {
    const std::wstring name = it->name();
    NyDbObjectPointer<NyDbNamedPath> path(it->objectId(), NyDb::kForRead);
    if (!path) {
      continue;
    }
    NyDbPathGeometry geometry;
    const bool hasGeometry = path->getGeometry(geometry) == Korb::eOk;
    if (NyDbCurvePath::cast(path.object()) != nullptr) {
      // A curve path without geometry is left out of the lists altogether.
      if (hasGeometry) {
        dialog.m_namedPaths.pathNames.push_back(name);
        dialog.m_links.cameraCombo.AddString(name.c_str());
        dialog.m_links.targetCombo.AddString(name.c_str());
      }
    } else if (NyDbPointPath::cast(path.object()) != nullptr) {
      // The name is noted even without a position, so that it still counts as taken when a new
      // object is named.
      dialog.m_namedPaths.pointNames.push_back(name);
      if (hasGeometry) {
        dialog.m_namedPaths.pointEntries.push_back(
            pointEntryText(geometry.startPoint, name, dialog.m_namedPaths.coordinatePrecision));
      }
    }
  }
  chooseLast(dialog.m_links.cameraCombo);
  chooseLast(dialog.m_links.targetCombo);
}

// Leaves the combo without a selection; callers choose an item or restore the kept one.
void FillCameraLinkCombo(CMotionPathDlg& dialog) {
  emptyCombo(dialog.m_links.cameraCombo);
  addTexts(dialog.m_links.cameraCombo, dialog.m_namedPaths.pathNames);
}

void FillTargetLinkCombo(CMotionPathDlg& dialog) {
  emptyCombo(dialog.m_links.targetCombo);
  // The no-target entry is offered only while the camera is not on a point. It is added ahead of
  // the paths.
  if (dialog.IsDlgButtonChecked(IDC_CAMERA_ON_POINT) != BST_CHECKED) {
    dialog.m_links.targetCombo.AddString(resourceString(IDS_NO_TARGET).c_str());
  }
  addTexts(dialog.m_links.targetCombo, dialog.m_namedPaths.pathNames);
}

void CMotionPathDlg::OnCameraLinkPoint() {
  // The kept camera text is not touched here, so a path name in it can be found again when the
  // side returns to paths.
  emptyCombo(m_links.cameraCombo);
  addTexts(m_links.cameraCombo, m_namedPaths.pointEntries);
  chooseLast(m_links.cameraCombo);
  // The camera and the target are never both points.
  CheckDlgButton(IDC_TARGET_ON_POINT, BST_UNCHECKED);
  GetDlgItem(IDC_TARGET_ON_POINT)->EnableWindow(FALSE);
  CheckDlgButton(IDC_TARGET_ON_PATH, BST_CHECKED);
  cameraLink_ = 0;
  // Has to run after the radios are set, since the target list it builds depends on the camera's
  // radio.
  OnTargetLinkPath();
  updateControls(*this);
}

void CMotionPathDlg::OnCameraLinkPath() {
  GetDlgItem(IDC_TARGET_ON_POINT)->EnableWindow(TRUE);
  FillCameraLinkCombo(*this);
  // Leaving the point makes the no-target entry available again, so the target's path list is
  // rebuilt and goes back to its first item.
  if (IsDlgButtonChecked(IDC_TARGET_ON_PATH) == BST_CHECKED) {
    FillTargetLinkCombo(*this);
    m_links.targetCombo.SetCurSel(0);
    keepChosenText(m_links.targetCombo, m_links.targetText);
  }
  if (!m_links.cameraText.IsEmpty()) {
    // The kept text can be a point entry from the other mode; it is not among the paths then, and
    // the last path is taken instead.
    if (chooseExact(m_links.cameraCombo, m_links.cameraText) == CB_ERR) {
      chooseLast(m_links.cameraCombo);
    }
    keepChosenText(m_links.cameraCombo, m_links.cameraText);
  }
  cameraLink_ = 1;
  updateControls(*this);
}

// The mirror of OnCameraLinkPoint: a target on a point forces the camera onto a path. The camera's
// combo is not refilled here.
void CMotionPathDlg::OnTargetLinkPoint() {
  emptyCombo(m_links.targetCombo);
  addTexts(m_links.targetCombo, m_namedPaths.pointEntries);
  chooseLast(m_links.targetCombo);
  CheckDlgButton(IDC_CAMERA_ON_POINT, BST_UNCHECKED);
  GetDlgItem(IDC_CAMERA_ON_POINT)->EnableWindow(FALSE);
  CheckDlgButton(IDC_CAMERA_ON_PATH, BST_CHECKED);
  targetLink_ = 0;
  updateControls(*this);
}

void CMotionPathDlg::OnTargetLinkPath() {
  GetDlgItem(IDC_CAMERA_ON_POINT)->EnableWindow(TRUE);
  FillTargetLinkCombo(*this);
  if (!m_links.targetText.IsEmpty()) {
    if (chooseExact(m_links.targetCombo, m_links.targetText) == CB_ERR) {
      // The no-target entry is missing from the list when the camera is on a point. The combo is
      // then left blank instead of falling back to a path the user did not choose.
      if (m_links.targetText.str() == resourceString(IDS_NO_TARGET)) {
        m_links.targetCombo.SetWindowText(L"");
        m_links.targetCombo.SetCurSel(CB_ERR);
      } else {
        m_links.targetCombo.SetCurSel(0);
      }
    }
  }
  // Stores the outcome of the fallbacks above, so the kept text follows what the combo now shows.
  keepChosenText(m_links.targetCombo, m_links.targetText);
  targetLink_ = 1;
  updateControls(*this);
}

void CMotionPathDlg::OnSelChangeCameraLink() {
  keepChosenText(m_links.cameraCombo, m_links.cameraText);
  // A new camera entry sends the target back to its first item, whatever was chosen there before.
  m_links.targetCombo.SetCurSel(0);
  keepChosenText(m_links.targetCombo, m_links.targetText);
  updateControls(*this);
}

void CMotionPathDlg::OnSelChangeTargetLink() {
  keepChosenText(m_links.targetCombo, m_links.targetText);
  updateControls(*this);
}

void CMotionPathDlg::ResolveLinkedPaths() {
  const int cameraChosen = m_links.cameraCombo.GetCurSel();
  const int targetChosen = m_links.targetCombo.GetCurSel();
  // With either side unchosen both ids keep their former values; neither is resolved alone.
  if (cameraChosen == CB_ERR || targetChosen == CB_ERR) {
    return;
  }
  const auto resolve = [this](const CComboBox& combo, int chosen, bool onPoint) {
    CString text;
    combo.GetLBText(chosen, text);
    // The precision must be the one the entries were built with, or the texts would not compare
    // equal. The no-target entry goes through the name lookup like a path and gives a null id when
    // no path bears that name.
    return onPoint ? FindPointPathAt(pointEntryCoordinates(text.str()), m_namedPaths.coordinatePrecision)
                   : GetNamedPathId(text.str());
  };
  m_links.cameraPath =
      resolve(m_links.cameraCombo, cameraChosen, IsDlgButtonChecked(IDC_CAMERA_ON_POINT) == BST_CHECKED);
  m_links.targetPath =
      resolve(m_links.targetCombo, targetChosen, IsDlgButtonChecked(IDC_TARGET_ON_POINT) == BST_CHECKED);
}

NyDbObjectId GetNamedPathId(const std::wstring& name) {
  NyDbDictionary* opened = nullptr;
  if (nydbGetNamedPathDictionary(workingDatabase(), opened, NyDb::kForRead, false) != Korb::eOk ||
      opened == nullptr) {
    return {};
  }
  NyDbObjectPointer<NyDbDictionary> dictionary(opened);
  NyDbObjectId id;
  return dictionary->getAt(name.c_str(), id) == Korb::eOk ? id : NyDbObjectId();
}

// Compares rounded text, not numbers: at precision 4, points at x = 1.00001 and x = 1.00002 both
// read 1.0000, and the first one is returned.
NyDbObjectId FindPointPathAt(const std::wstring& coordinates, int precision) {
  NyDbDictionary* opened = nullptr;
  if (nydbGetNamedPathDictionary(workingDatabase(), opened, NyDb::kForRead, false) != Korb::eOk ||
      opened == nullptr) {
    return {};
  }
  NyDbObjectPointer<NyDbDictionary> dictionary(opened);
  for (auto it = dictionary->newIterator(); !it->done(); it->next()) {
    NyDbObjectPointer<NyDbPointPath> point(it->objectId(), NyDb::kForRead);
    NyDbPathGeometry geometry;
    if (point && point->getGeometry(geometry) == Korb::eOk &&
        geometry.startPoint.isEqualTo(geometry.endPoint) &&
        formatPointText(geometry.startPoint, precision) == coordinates) {
      return it->objectId();
    }
  }
  return {};
}

// A name that belongs to a curve path also gives an empty text, because the object does not open
// as a point path.
std::wstring GetPointPathText(const std::wstring& name, int precision) {
  NyDbObjectPointer<NyDbPointPath> point(GetNamedPathId(name), NyDb::kForRead);
  return point ? formatPointText(point->point(), precision) : std::wstring();
}
