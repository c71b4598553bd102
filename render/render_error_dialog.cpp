/*
 * Chooses the task dialog that belongs to a failed render's status and shows it over the main
 * window. Only the out of memory dialog has a result that is acted on.
 */
#include "render/render_error_dialog.h"

#include "hostapi/ed/document.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/gs/render_progress_monitor.h"
#include "render/render_task_dialogs.h"

void showRenderErrorDialog(int status) {
  switch (status) {
    case kRenderNothingToRender:
      showRenderTaskDialog(kTaskDialogNoFacesToRender, nyedGetMainWindow());
      break;
    case kRenderSoftOutOfMemory:
      showRenderTaskDialog(kTaskDialogSoftOutOfMemory, nyedGetMainWindow());
      break;
    case kRenderOutOfMemory:
      if (showRenderTaskDialog(kTaskDialogOutOfMemory, nyedGetMainWindow()) == kTaskDialogButton1) {
        // Without a current document there is nothing to send the command to, so the button has no
        // effect.
        if (NyApDocument* document = nyDocManagerPtr()->curDocument()) {
          nyDocManagerPtr()->sendStringToExecute(document, L"_QUIT ");
        }
      }
      break;
    default:
      break;
  }
}
