/*
 * Loads a task dialog by id and shows it, answering kTaskDialogNotShown when the load fails.
 */
#include "render/render_task_dialogs.h"

#include "hostapi/ui/task_dialog.h"

int showRenderTaskDialog(const wchar_t* id, HWND owner, const RyTaskDialog::Parameters& parameters) {
  RyHostTaskDialog dialog(kRenderTaskDialogSource, id, parameters);
  if (!dialog.IsLoaded()) {
    return kTaskDialogNotShown;
  }
  return dialog.Show(owner);
}
