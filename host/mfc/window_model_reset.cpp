/*
 * Runs the reset in order: windows are destroyed before the queue is emptied, so messages posted
 * by their WM_DESTROY handlers are dropped too.
 */
#include "host/mfc/window_model_reset.h"

#include "host/mfc/focus.h"
#include "host/mfc/host_dpi.h"
#include "host/mfc/message_queue.h"
#include "host/mfc/tool_tip_filter.h"
#include "host/mfc/window.h"
#include "hostapi/ed/main_window.h"

namespace Korb {

void resetWindowModel() {
  HWND frame = nyedGetMainWindow();
  forgetHostToolTip();
  destroyWindowsExcept(frame);
  EnableWindow(frame, TRUE);
  resetFocus();
  MessageQueue::instance().reset();
  setHostDpi(96);
}

}  // namespace Korb
