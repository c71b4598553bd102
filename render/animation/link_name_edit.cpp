// Typing a new name into a link combo renames the linked path.
#include <algorithm>

#include "core/resource_string.h"
#include "hostapi/mfc/message_box.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/motion_path_ids.h"
#include "render/animation/named_path_links.h"
#include "render/animation/path_naming.h"

namespace {

// The references reach straight into the dialog's m_links, so writing kept or edited changes the
// dialog itself; onPoint is a snapshot of the radio at the call.
struct LinkSide {
  CComboBox& combo;
  CString& kept;
  bool& edited;
  bool onPoint;
};

LinkSide side(CMotionPathDlg& dialog, bool camera) {
  if (camera) {
    return {dialog.m_links.cameraCombo, dialog.m_links.cameraText, dialog.m_links.cameraEdited,
            dialog.IsDlgButtonChecked(IDC_CAMERA_ON_POINT) == BST_CHECKED};
  }
  return {dialog.m_links.targetCombo, dialog.m_links.targetText, dialog.m_links.targetEdited,
          dialog.IsDlgButtonChecked(IDC_TARGET_ON_POINT) == BST_CHECKED};
}

// The name a link entry stands for: a point entry names its point in parentheses.
std::wstring nameOfEntry(const std::wstring& entry) {
  // With 5 characters of coordinates in a 12-character entry, the name starts at index 8 and is 12
  // - 5 - 4 = 3 characters long, which drops the closing parenthesis. The size test comes first so
  // that back() is not called when both texts are empty.
  const std::wstring coordinates = pointEntryCoordinates(entry);
  if (coordinates.size() == entry.size() || entry.back() != L')') {
    return entry;
  }
  return entry.substr(coordinates.size() + 3, entry.size() - coordinates.size() - 4);
}

void chooseKept(LinkSide& link) {
  link.combo.SetWindowText(link.kept);
  link.combo.SetCurSel(link.combo.FindStringExact(-1, link.kept));
}

void editUpdate(CMotionPathDlg& dialog, bool camera) {
  LinkSide link = side(dialog, camera);
  if (link.combo.GetCount() == 0) {
    return;
  }
  CString text;
  link.combo.GetWindowText(text);
  // Empty text counts as an edit even if the kept text is empty too, while typing the kept text
  // back clears the mark.
  link.edited = text.IsEmpty() || text != link.kept;
}

// Keeps one step for each chain of renames: A to B and then B to C is stored as A to C, so an undo
// goes straight back to A. The two vectors are matched by index and must grow together.
void logRename(CMotionPathDlg& dialog, const std::wstring& oldName, const std::wstring& newName) {
  const auto earlier = std::find(dialog.m_edits.renamedTo.begin(), dialog.m_edits.renamedTo.end(), oldName);
  if (earlier != dialog.m_edits.renamedTo.end()) {
    *earlier = newName;
    return;
  }
  dialog.m_edits.renamedFrom.push_back(oldName);
  dialog.m_edits.renamedTo.push_back(newName);
}

// The other side, when on a path, lists the new names and keeps its choice (or follows the rename).
void followRename(CMotionPathDlg& dialog, bool camera, const std::wstring& oldName,
                  const std::wstring& newName) {
  LinkSide other = side(dialog, !camera);
  if (other.onPoint) {
    return;
  }
  // If the other side had the renamed path chosen, its kept text still holds the old name, which
  // the list no longer offers, so the new name is searched for instead.
  const CString choice = other.kept.str() == oldName ? CString(newName) : other.kept;
  other.combo.SetCurSel(other.combo.FindStringExact(-1, choice));
}

// Takes list entries, not the shown text, which may be shortened. A side with nothing chosen
// retains its earlier kept text.
void readBackKeptTexts(CMotionPathDlg& dialog) {
  for (bool camera : {true, false}) {
    LinkSide link = side(dialog, camera);
    const int chosen = link.combo.GetCurSel();
    if (chosen != CB_ERR) {
      link.combo.GetLBText(chosen, link.kept);
    }
  }
}

void killFocus(CMotionPathDlg& dialog, bool camera) {
  const CWnd* focus = CWnd::GetFocus();
  // Leaving for the Cancel button must not bring up a name message or rename anything.
  if (focus != nullptr && focus->GetDlgCtrlID() == IDCANCEL) {
    return;
  }
  LinkSide link = side(dialog, camera);
  // The no-target entry stands for no path, so there is nothing to rename.
  if (!camera && dialog.m_links.targetText.str() == resourceString(IDS_NO_TARGET)) {
    return;
  }
  if (link.combo.GetCurSel() == CB_ERR && !link.kept.IsEmpty() && !link.edited) {
    chooseKept(link);
  }
  if (!link.edited) {
    dialog.UpdateControlStates();
    return;
  }
  CString typed;
  link.combo.GetWindowText(typed);
  const std::wstring name = nameOfEntry(typed.Trim().str());
  link.combo.SetWindowText(typed);
  const CString& compared = camera ? dialog.m_links.targetText : link.kept;
  if (name == nameOfEntry(compared.str())) {
    return;
  }
  if (!isValidPathName(name)) {
    const unsigned message = name.empty() ? IDS_EMPTY_NAME : IDS_INVALID_NAME;
    ::MessageBoxW(dialog.m_hWnd, resourceString(message).c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    chooseKept(link);
    link.combo.SetFocus();
    return;
  }
  // Copied out before readBackKeptTexts overwrites the kept text; logRename and followRename both
  // need the old name.
  const std::wstring oldName = nameOfEntry(link.kept.str());
  if (RenameNamedPath(dialog, link.combo, oldName, name)) {
    logRename(dialog, oldName, name);
    const int found = link.combo.FindStringExact(-1, name.c_str());
    // An entry that carries coordinates does not match the bare name exactly; the last entry is
    // then chosen, index 4 in a list of 5.
    link.combo.SetCurSel(found != CB_ERR ? found : link.combo.GetCount() - 1);
    followRename(dialog, camera, oldName, name);
  }
  link.edited = false;
  readBackKeptTexts(dialog);
  dialog.UpdateControlStates();
  // Shortening comes last because it replaces the shown text, after the kept texts and button
  // states were taken from the list entries.
  dialog.SetEllipsisText(dialog.m_links.cameraCombo);
  dialog.SetEllipsisText(dialog.m_links.targetCombo);
}

}  // namespace

void CMotionPathDlg::OnEditUpdateCameraLink() {
  editUpdate(*this, true);
}
void CMotionPathDlg::OnEditUpdateTargetLink() {
  editUpdate(*this, false);
}
void CMotionPathDlg::OnKillFocusCameraLink() {
  killFocus(*this, true);
}
void CMotionPathDlg::OnKillFocusTargetLink() {
  killFocus(*this, false);
}
// An end of -1 selects through to the end of the text, so typing replaces the whole name.
void CMotionPathDlg::OnSetFocusCameraLink() {
  m_links.cameraCombo.SetEditSel(0, -1);
}
void CMotionPathDlg::OnSetFocusTargetLink() {
  m_links.targetCombo.SetEditSel(0, -1);
}
