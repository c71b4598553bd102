/*
 * Handles a bounded number of messages for the progress dialog and its direct children. Unlike a
 * pump for the whole thread it leaves other windows' messages in the queue, so they are not
 * handled in the middle of a frame.
 */
#include "render/animation/progress_dialog_pump.h"

#include <vector>

#include "hostapi/mfc/message_loop.h"
#include "hostapi/mfc/window_api.h"
#include "render/animation/create_video_dlg.h"

namespace {

// A turn handles at most this many messages, so a window that keeps posting to itself cannot hold
// the frame up.
constexpr int kMessagesPerTurn = 64;

std::vector<HWND> dialogAndControls(HWND dialog) {
  std::vector<HWND> windows{dialog};
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    windows.push_back(child);
  }
  return windows;
}

// Each call searches from the dialog itself onwards, so its own messages go before those of its
// controls.
bool takeMessage(const std::vector<HWND>& windows, MSG& message) {
  for (HWND window : windows) {
    if (PeekMessageW(&message, window, 0, 0, PM_REMOVE)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void PumpProgressDialogMessages(CCreateVideoDlg& dialog) {
  const HWND window = dialog.GetSafeHwnd();
  if (window == nullptr || !IsWindow(window)) {
    return;
  }
  const std::vector<HWND> windows = dialogAndControls(window);
  MSG message;
  // The window is tested before each take, because a message just dispatched may have destroyed
  // it.
  for (int handled = 0; handled < kMessagesPerTurn && IsWindow(window) && takeMessage(windows, message);
       ++handled) {
    if (!IsDialogMessageW(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}
