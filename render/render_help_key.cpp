#include "render/render_help_key.h"

#include "hostapi/ed/command_stack.h"
#include "hostapi/ed/message_hooks.h"
#include "hostapi/mfc/window_messages.h"

const wchar_t* renderHelpTopic = nullptr;

namespace {

// F1 opens the host's help (its default help file) on the topic of the running render prompt or
// render and is used up; every other message goes on to its window.
bool renderHelpFilter(MSG* message) {
  if (message == nullptr || message->message != WM_KEYDOWN || message->wParam != VK_F1) {
    return false;
  }
  nyedHelp(nullptr, renderHelpTopic, 0);
  return true;
}

}  // namespace

bool installRenderHelpFilter() {
  return nyedRegisterFilterWinMsg(renderHelpFilter);
}

bool removeRenderHelpFilter() {
  renderHelpTopic = nullptr;
  return nyedRemoveFilterWinMsg(renderHelpFilter);
}
