/*
 * Lets the user choose the video file through a save-as function that is looked up by name at run
 * time. The motion path dialog is hidden meanwhile; its current choices go in as the starting
 * values, and the user's come back in the same variables. On acceptance they are written to the
 * controls before the dialog ends with its OK.
 */
#include "core/resource_string.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/win/text.h"
#include "render/animation/combo_text.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/motion_path_ids.h"
#include "render/animation/video_formats.h"
#include "render/animation/video_recording.h"
#include "render/animation/view_tools_access.h"

namespace {

// The user's choices in the save-as dialog go back into the motion path dialog's controls.
void takeChoices(CMotionPathDlg& dialog, const std::wstring& frameStyle, int resolution, int frameRate) {
  dialog.m_video.resolutionCombo.SetCurSel(resolution);
  // A selection set by code sends no CBN_SELCHANGE, so the new resolution has to be applied
  // explicitly.
  ApplyResolution(dialog);
  dialog.TakeFrameRate(frameRate);
  const int style = dialog.m_frameStyle.combo.FindStringExact(-1, frameStyle.c_str());
  // A style that the combo lacks, or its first item, is not taken over; the earlier selection then
  // stays.
  if (style != CB_ERR && style != 0) {
    dialog.m_frameStyle.combo.SetCurSel(style);
    dialog.m_frameStyle.lastValidItem = style;
  }
  if (const wchar_t* format = videoFormatName(dialog.m_video.format)) {
    const int item = dialog.m_video.formatCombo.FindStringExact(-1, format);
    if (item != CB_ERR) {
      dialog.m_video.formatCombo.SetCurSel(item);
    }
  }
}

}  // namespace

bool ShowVideoSaveAsDialog(CMotionPathDlg& dialog) {
  ensureViewTools();
  const auto showSaveAs = viewToolsFunction<ShowSaveAsDialogFunction>(L"ShowSaveAsDialog");
  if (showSaveAs == nullptr) {
    // Without the save-as dialog no file can be chosen; saying nothing would look like a dead OK.
    ::MessageBoxW(dialog.m_hWnd, resourceString(IDS_NO_VIEW_TOOLS).c_str(), nullptr,
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Local copies, so that backing out leaves these controls as they were.
  int resolution = dialog.m_video.resolutionCombo.GetCurSel();
  int frameRate = dialog.m_timing.frameRate;
  std::wstring frameStyle = chosenText(dialog.m_frameStyle.combo);
  const HWND mainWindow = nyedGetMainWindow();
  // A disabled window cannot take the focus, so enabling comes first.
  EnableWindow(mainWindow, TRUE);
  SetFocus(mainWindow);
  dialog.ShowWindow(SW_HIDE);
  if (!showSaveAs(dialog.m_video.fileName, frameStyle, resolution, frameRate, dialog.m_video.format)) {
    dialog.ShowWindow(SW_SHOW);
    return false;
  }
  takeChoices(dialog, frameStyle, resolution, frameRate);
  dialog.EndWithOk();
  return true;
}
