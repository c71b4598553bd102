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

void chooseLast(CComboBox& combo) {
  combo.SetCurSel(combo.GetCount() - 1);
}

// Chooses the item of exactly this text; CB_ERR when there is none.
int chooseExact(CComboBox& combo, const CString& text) {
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

void updateControls(CMotionPathDlg& dialog) {
  dialog.UpdateControlStates();
  dialog.SetEllipsisText(dialog.m_cameraLinkCombo);
  dialog.SetEllipsisText(dialog.m_targetLinkCombo);
}

}  // namespace

std::wstring formatPointText(const NyGePoint3d& point, int precision) {
  const std::wstring format = Korb::formatText(L"%%%d.%df,%%%d.%df,%%%d.%df", precision, precision, precision,
                                               precision, precision, precision);
  return Korb::formatText(format.c_str(), point.x, point.y, point.z);
}

std::wstring pointEntryText(const NyGePoint3d& point, const std::wstring& name, int precision) {
  return formatPointText(point, precision) + L"  (" + name + L")";
}

std::wstring pointEntryCoordinates(const std::wstring& entry) {
  const auto suffix = entry.rfind(L"  (");
  return suffix == std::wstring::npos ? entry : entry.substr(0, suffix);
}

void FillNamedPathList(CMotionPathDlg& dialog) {
  dialog.m_pointEntries.clear();
  dialog.m_pathNames.clear();
  dialog.m_pointNames.clear();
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
      if (hasGeometry) {
        dialog.m_pathNames.push_back(name);
        dialog.m_cameraLinkCombo.AddString(name.c_str());
        dialog.m_targetLinkCombo.AddString(name.c_str());
      }
    } else if (NyDbPointPath::cast(path.object()) != nullptr) {
      dialog.m_pointNames.push_back(name);
      if (hasGeometry) {
        dialog.m_pointEntries.push_back(
            pointEntryText(geometry.startPoint, name, dialog.m_coordinatePrecision));
      }
    }
  }
  chooseLast(dialog.m_cameraLinkCombo);
  chooseLast(dialog.m_targetLinkCombo);
}

void FillCameraLinkCombo(CMotionPathDlg& dialog) {
  emptyCombo(dialog.m_cameraLinkCombo);
  addTexts(dialog.m_cameraLinkCombo, dialog.m_pathNames);
}

void FillTargetLinkCombo(CMotionPathDlg& dialog) {
  emptyCombo(dialog.m_targetLinkCombo);
  if (dialog.IsDlgButtonChecked(IDC_CAMERA_ON_POINT) != BST_CHECKED) {
    dialog.m_targetLinkCombo.AddString(resourceString(IDS_NO_TARGET).c_str());
  }
  addTexts(dialog.m_targetLinkCombo, dialog.m_pathNames);
}

void CMotionPathDlg::OnCameraLinkPoint() {
  emptyCombo(m_cameraLinkCombo);
  addTexts(m_cameraLinkCombo, m_pointEntries);
  chooseLast(m_cameraLinkCombo);
  // The camera and the target are never both points.
  CheckDlgButton(IDC_TARGET_ON_POINT, BST_UNCHECKED);
  GetDlgItem(IDC_TARGET_ON_POINT)->EnableWindow(FALSE);
  CheckDlgButton(IDC_TARGET_ON_PATH, BST_CHECKED);
  m_cameraLink = 0;
  OnTargetLinkPath();
  updateControls(*this);
}

void CMotionPathDlg::OnCameraLinkPath() {
  GetDlgItem(IDC_TARGET_ON_POINT)->EnableWindow(TRUE);
  FillCameraLinkCombo(*this);
  if (IsDlgButtonChecked(IDC_TARGET_ON_PATH) == BST_CHECKED) {
    FillTargetLinkCombo(*this);
    m_targetLinkCombo.SetCurSel(0);
    keepChosenText(m_targetLinkCombo, m_targetLinkText);
  }
  if (!m_cameraLinkText.IsEmpty()) {
    if (chooseExact(m_cameraLinkCombo, m_cameraLinkText) == CB_ERR) {
      chooseLast(m_cameraLinkCombo);
    }
    keepChosenText(m_cameraLinkCombo, m_cameraLinkText);
  }
  m_cameraLink = 1;
  updateControls(*this);
}

void CMotionPathDlg::OnTargetLinkPoint() {
  emptyCombo(m_targetLinkCombo);
  addTexts(m_targetLinkCombo, m_pointEntries);
  chooseLast(m_targetLinkCombo);
  CheckDlgButton(IDC_CAMERA_ON_POINT, BST_UNCHECKED);
  GetDlgItem(IDC_CAMERA_ON_POINT)->EnableWindow(FALSE);
  CheckDlgButton(IDC_CAMERA_ON_PATH, BST_CHECKED);
  m_targetLink = 0;
  updateControls(*this);
}

void CMotionPathDlg::OnTargetLinkPath() {
  GetDlgItem(IDC_CAMERA_ON_POINT)->EnableWindow(TRUE);
  FillTargetLinkCombo(*this);
  if (!m_targetLinkText.IsEmpty()) {
    if (chooseExact(m_targetLinkCombo, m_targetLinkText) == CB_ERR) {
      if (m_targetLinkText.str() == resourceString(IDS_NO_TARGET)) {
        m_targetLinkCombo.SetWindowText(L"");
        m_targetLinkCombo.SetCurSel(CB_ERR);
      } else {
        m_targetLinkCombo.SetCurSel(0);
      }
    }
  }
  keepChosenText(m_targetLinkCombo, m_targetLinkText);
  m_targetLink = 1;
  updateControls(*this);
}

void CMotionPathDlg::OnSelChangeCameraLink() {
  keepChosenText(m_cameraLinkCombo, m_cameraLinkText);
  m_targetLinkCombo.SetCurSel(0);
  keepChosenText(m_targetLinkCombo, m_targetLinkText);
  updateControls(*this);
}

void CMotionPathDlg::OnSelChangeTargetLink() {
  keepChosenText(m_targetLinkCombo, m_targetLinkText);
  updateControls(*this);
}

void CMotionPathDlg::ResolveLinkedPaths() {
  const int cameraChosen = m_cameraLinkCombo.GetCurSel();
  const int targetChosen = m_targetLinkCombo.GetCurSel();
  if (cameraChosen == CB_ERR || targetChosen == CB_ERR) {
    return;
  }
  const auto resolve = [this](const CComboBox& combo, int chosen, bool onPoint) {
    CString text;
    combo.GetLBText(chosen, text);
    return onPoint ? FindPointPathAt(pointEntryCoordinates(text.str()), m_coordinatePrecision)
                   : GetNamedPathId(text.str());
  };
  m_cameraPath =
      resolve(m_cameraLinkCombo, cameraChosen, IsDlgButtonChecked(IDC_CAMERA_ON_POINT) == BST_CHECKED);
  m_targetPath =
      resolve(m_targetLinkCombo, targetChosen, IsDlgButtonChecked(IDC_TARGET_ON_POINT) == BST_CHECKED);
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

std::wstring GetPointPathText(const std::wstring& name, int precision) {
  NyDbObjectPointer<NyDbPointPath> point(GetNamedPathId(name), NyDb::kForRead);
  return point ? formatPointText(point->point(), precision) : std::wstring();
}
