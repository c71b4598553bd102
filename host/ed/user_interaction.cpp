/*
 * Holds the state of the user's dealings with the host and answers the calls that read or change
 * it. Most of it sits in one static struct with plain fields. The pending Escape is a separate
 * atomic flag, because it may be raised on one thread and taken on another. Changes to the render
 * state and the wait cursor are also recorded as events.
 */
#include "host/ed/user_interaction.h"

#include <atomic>
#include <string>

#include "host/testkit/event_log.h"
#include "hostapi/ed/command_dialogs.h"
#include "hostapi/ed/modal_ui.h"
#include "hostapi/ed/render_ui_state.h"
#include "hostapi/ed/user_break.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/mfc/window_messages.h"

namespace {

struct UserInteraction {
  int commandVersion = 1;
  int dialogsAllowed = 1;
  bool modalUiAllowed = true;
  int renderState = 0;
  bool waitCursor = false;
};

UserInteraction& state() {
  static UserInteraction instance;
  return instance;
}

// Set by whoever presses Escape, taken by the main thread's test for it.
std::atomic<bool>& pendingBreak() {
  static std::atomic<bool> pending{false};
  return pending;
}

}  // namespace

int nyedInitDialog(int useDialog) {
  const int previous = state().dialogsAllowed;
  // Whatever nonzero value comes in is stored as 1, so the previous setting handed back is 0 or 1.
  state().dialogsAllowed = useDialog != 0 ? 1 : 0;
  return previous;
}

int nyedGetCommandVersion() {
  return state().commandVersion;
}

bool nyedHostAllowsModalUi() {
  return state().modalUiAllowed;
}

int nyedUsrBrk() {
  // Reading and clearing are one atomic step, so a press is answered once and one that arrives
  // meanwhile is not lost. Several presses before the test count as one.
  return pendingBreak().exchange(false) ? 1 : 0;
}

void enableGUI(int renderState) {
  state().renderState = renderState;
  Korb::Testkit::recordEvent(L"ed.enableGUI:" + std::to_wstring(renderState));
}

void nyedBeginWaitCursor() {
  state().waitCursor = true;
  Korb::Testkit::recordEvent(L"ed.waitCursor:on");
}

void nyedEndWaitCursor() {
  state().waitCursor = false;
  Korb::Testkit::recordEvent(L"ed.waitCursor:off");
}

namespace Korb {

void setCommandVersion(int version) {
  state().commandVersion = version;
}
void setModalUiAllowed(bool allowed) {
  state().modalUiAllowed = allowed;
}
void pressUserBreak() {
  // The flag is set before the message is posted, so code that reacts to the message already finds
  // the break pending.
  pendingBreak().store(true);
  // A thread message: windows belong to the main thread, and the key may be pressed from any.
  PostMessageW(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
}
int guiRenderState() {
  return state().renderState;
}
bool waitCursorShown() {
  return state().waitCursor;
}

void resetUserInteraction() {
  state() = UserInteraction();
  // The flag lives outside the struct and needs its own reset.
  pendingBreak().store(false);
}

}  // namespace Korb
