/*
 * Runs the motion path dialog as a command and answers which animation frame is current. The
 * command first refuses the spaces and modes it cannot work in, then switches to the module's
 * resources and shows the dialog, again if a cancelled pick asks for it. While it runs, the open
 * dialog is registered globally, and that is how getAnimationFrameId finds the frame numbers.
 */
#include "render/animation/anipath_command.h"

#include <memory>

#include "core/dovrane.h"
#include "core/host_helpers.h"
#include "core/resource_handle_switch.h"
#include "core/resource_string.h"
#include "core/static_resource_library.h"
#include "hostapi/ed/print.h"
#include "hostapi/ed/system_variables.h"
#include "render/animation/animation_frame_store.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/motion_path_ids.h"

namespace {

// The variable counts only when it holds a non-empty string; a value of another type means no
// reference is being edited.
bool inReferenceEditing() {
  NyVariableValue value;
  nyedGetVarValue(L"REFEDITNAME", value);
  const std::wstring* name = std::get_if<std::wstring>(&value);
  return name != nullptr && !name->empty();
}

// The refusal of a space or mode ANIPATH does not work in; 0 when it may run.
unsigned refusal() {
  if (getIntSysVar(L"CVPORT") == 1) {
    return IDS_ANIPATH_IN_PAPER_SPACE;
  }
  if (inReferenceEditing()) {
    return IDS_ANIPATH_IN_REFEDIT;
  }
  if (getIntSysVar(L"BLOCKEDITOR") == 1) {
    return IDS_ANIPATH_IN_BLOCK_EDITOR;
  }
  return 0;
}

HINSTANCE moduleResources() {
  Dovrane* app = dovraneApp();
  return app != nullptr ? app->resourceLibrary().getResourceLibrary()
                        : staticResourceLibrary().getResourceLibrary();
}

// Clears the open dialog when the command ends, however it ends.
struct OpenDialogScope {
  // Declared after the dialog in cmdAniPath, so the pointer is cleared before the dialog is
  // destroyed.
  explicit OpenDialogScope(CMotionPathDlg& dialog) { setOpenMotionPathDialog(&dialog); }
  ~OpenDialogScope() { setOpenMotionPathDialog(nullptr); }
  OpenDialogScope(const OpenDialogScope&) = delete;
  OpenDialogScope& operator=(const OpenDialogScope&) = delete;
};

}  // namespace

void cmdAniPath() {
  if (const unsigned message = refusal()) {
    nyutPrintf(L"%s", resourceString(message).c_str());
    return;
  }
  ResourceHandleSwitch resources(moduleResources());
  CMotionPathDlg dialog;
  OpenDialogScope open(dialog);
  dialog.DoModal();
  // A pick cancelled with Escape ends the window; the dialog comes back with its settings.
  while (dialog.EditorCommandCancelled() && dialog.m_reRunWanted) {
    // Cleared before the dialog runs again, so that another round needs a new request.
    dialog.m_reRunWanted = false;
    dialog.DoModal();
  }
}

int getAnimationFrameId() {
  const CMotionPathDlg* dialog = openMotionPathDialog();
  if (dialog == nullptr) {
    return 0;
  }
  // A playback still at index 0 falls through to the recording: index 7 returns 7, but index 0
  // with recording frame 3 returns 3. With neither the answer is 0.
  if (dialog->m_playback.frameStore != nullptr && dialog->m_playback.frameStore->currentIndex > 0) {
    return dialog->m_playback.frameStore->currentIndex;
  }
  return dialog->m_recording.frameNumber >= 1 ? dialog->m_recording.frameNumber : 0;
}
