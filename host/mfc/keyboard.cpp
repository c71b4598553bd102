/*
 * Turns a function key's name into its virtual key and plays a press by posting down and up, then
 * running the message queue.
 */
#include "host/mfc/keyboard.h"

#include "host/mfc/message_queue.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/window_api.h"

namespace Korb {

bool keyFromName(const std::wstring& name, UINT& virtualKey) {
  // At most two digits follow the F, so the number can't overflow; "F01" passes as F1.
  if (name.size() < 2 || name.size() > 3 || (name[0] != L'F' && name[0] != L'f')) {
    return false;
  }
  int number = 0;
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (name[i] < L'0' || name[i] > L'9') {
      return false;
    }
    number = number * 10 + (name[i] - L'0');
  }
  if (number < 1 || number > 12) {
    return false;
  }
  // "F10" gives VK_F1 + 9.
  virtualKey = VK_F1 + static_cast<UINT>(number - 1);
  return true;
}

void pressKey(UINT virtualKey) {
  HWND target = GetFocus();
  if (target == nullptr) {
    target = nyedGetMainWindow();
  }
  // Both messages are queued before the pump runs, so down is handled ahead of up.
  PostMessageW(target, WM_KEYDOWN, virtualKey, 1);
  PostMessageW(target, WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001u));
  MessageQueue::instance().pump();
}

bool pressScriptKey(const std::wstring& name) {
  UINT key = 0;
  if (!keyFromName(name, key)) {
    return false;
  }
  pressKey(key);
  return true;
}

}  // namespace Korb
