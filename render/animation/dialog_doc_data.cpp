// Copying between the motion path dialog's controls and the document's record.
#include "core/host_helpers.h"
#include "hostapi/db/host_application_services.h"
#include "render/animation/animation_settings.h"
#include "render/animation/combo_text.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/motion_path_ids.h"
#include "render/animation/video_formats.h"

namespace {

std::wstring itemText(const CWnd& dialog, int id) {
  CString text;
  dialog.GetDlgItemText(id, text);
  return text.str();
}

// A button in the indeterminate state counts as 0, since only BST_CHECKED gives 1.
int checked(const CWnd& dialog, int id) {
  return dialog.IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0;
}

// An index read back from the drawing chooses an item only when the combo has it.
void chooseStoredItem(CComboBox& combo, int index) {
  if (index >= 0 && index < combo.GetCount()) {
    combo.SetCurSel(index);
  }
}

// CheckDlgButton sends no click notification, so the handler of the radio turned on is called by
// hand after each pair is set.
void restoreLinkRadios(CMotionPathDlg& dialog, const CDocData& record) {
  const bool cameraPoint = record.cameraPoint == 1;
  dialog.CheckDlgButton(IDC_CAMERA_ON_POINT, cameraPoint ? BST_CHECKED : BST_UNCHECKED);
  dialog.CheckDlgButton(IDC_CAMERA_ON_PATH, cameraPoint ? BST_UNCHECKED : BST_CHECKED);
  cameraPoint ? dialog.OnCameraLinkPoint() : dialog.OnCameraLinkPath();
  // The camera's point wins: a record with both cameraPoint and targetPoint at 1 comes back with
  // the camera on its point and the target on a path.
  const bool targetPoint = record.targetPoint == 1 && !cameraPoint;
  dialog.CheckDlgButton(IDC_TARGET_ON_POINT, targetPoint ? BST_CHECKED : BST_UNCHECKED);
  dialog.CheckDlgButton(IDC_TARGET_ON_PATH, targetPoint ? BST_UNCHECKED : BST_CHECKED);
  targetPoint ? dialog.OnTargetLinkPoint() : dialog.OnTargetLinkPath();
}

// The search from -1 starts at the first item. A name the combo no longer lists gives CB_ERR, and
// SetCurSel then clears the selection, just as for an empty text.
void restoreLinkCombo(CComboBox& combo, const std::wstring& text) {
  combo.SetWindowText(text.c_str());
  combo.SetCurSel(text.empty() ? CB_ERR : combo.FindStringExact(-1, text.c_str()));
}

}  // namespace

// Setting stored to 1 makes the next restore take this record instead of reading the drawing's
// settings.
void StoreDialogToDocData(CMotionPathDlg& dialog) {
  CDocData& record = dialog.docData();
  record.stored = 1;
  record.cameraPoint = checked(dialog, IDC_CAMERA_ON_POINT);
  record.targetPoint = checked(dialog, IDC_TARGET_ON_POINT);
  record.cameraText = chosenText(dialog.m_links.cameraCombo);
  record.targetText = chosenText(dialog.m_links.targetCombo);
  record.displayPreview = checked(dialog, IDC_DISPLAY_PREVIEW);
  record.frameRateText = itemText(dialog, IDC_FRAME_RATE);
  record.framesText = itemText(dialog, IDC_FRAMES);
  record.durationText = itemText(dialog, IDC_DURATION);
  // With nothing chosen GetCurSel gives CB_ERR, which is -1, the same value the record uses for
  // none.
  record.resolutionItem = dialog.m_video.resolutionCombo.GetCurSel();
  record.visualStyleItem = dialog.m_frameStyle.combo.GetCurSel();
  record.formatItem = dialog.m_video.formatCombo.GetCurSel();
  record.cornerChecked = checked(dialog, IDC_CORNER_DECELERATION);
  record.reverseChecked = checked(dialog, IDC_REVERSE);
}

void RestoreDialogFromDocData(CMotionPathDlg& dialog) {
  CDocData& record = dialog.docData();
  // The drawing is read only while the record has never been filled from the dialog. A nonzero
  // result means there is nothing to restore, and the controls keep what they show.
  if (record.stored == 0 &&
      ReadAnimationSettings(record, nydbHostApplicationServices()->workingDatabase()) != 0) {
    return;
  }
  restoreLinkRadios(dialog, record);
  restoreLinkCombo(dialog.m_links.cameraCombo, record.cameraText);
  // Selecting an item from code raises no selection-change notification, so the handler has to be
  // called here and again for the target.
  dialog.OnSelChangeCameraLink();
  restoreLinkCombo(dialog.m_links.targetCombo, record.targetText);
  dialog.OnSelChangeTargetLink();
  dialog.CheckDlgButton(IDC_DISPLAY_PREVIEW, record.displayPreview == 1 ? BST_CHECKED : BST_UNCHECKED);
  dialog.m_playback.displayPreview = record.displayPreview == 1 ? 1 : 0;
  // The three timing texts are stored together, so an empty frame rate stands for all of them
  // being absent and the dialog keeps its own values.
  if (!record.frameRateText.empty()) {
    dialog.SetDlgItemText(IDC_FRAME_RATE, record.frameRateText.c_str());
    dialog.SetDlgItemText(IDC_FRAMES, record.framesText.c_str());
    dialog.SetDlgItemText(IDC_DURATION, record.durationText.c_str());
  }
  chooseStoredItem(dialog.m_video.resolutionCombo, record.resolutionItem);
  const int styles = static_cast<int>(dialog.m_frameStyle.visualStyleNames.size());
  // Item 2 is the first separator, and the upper limit leaves out the second separator and the
  // presets after it. With 4 styles, items 3 to 6 pass and 7 is refused. An index of -1 passes
  // here but chooseStoredItem ignores it, which is why lastValidItem is read back from the combo.
  if (record.visualStyleItem != 2 && record.visualStyleItem < styles + 3) {
    chooseStoredItem(dialog.m_frameStyle.combo, record.visualStyleItem);
    dialog.m_frameStyle.lastValidItem = dialog.m_frameStyle.combo.GetCurSel();
  }
  chooseStoredItem(dialog.m_video.formatCombo, record.formatItem);
  // Runs even when the stored index was refused, so the format is applied for whichever item the
  // combo now has.
  ApplyVideoFormat(dialog);
  dialog.CheckDlgButton(IDC_CORNER_DECELERATION, record.cornerChecked == 1 ? BST_CHECKED : BST_UNCHECKED);
  dialog.CheckDlgButton(IDC_REVERSE, record.reverseChecked == 1 ? BST_CHECKED : BST_UNCHECKED);
}
