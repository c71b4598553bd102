#include "host/testkit/ui_driver.h"

#include <algorithm>

#include "hostapi/mfc/message_box.h"

namespace Korb::Testkit {

UiDriver& UiDriver::instance() {
  static UiDriver driver;
  return driver;
}

std::vector<int> messageBoxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

int messageBoxDefaultButton(UINT type) {
  const std::vector<int> buttons = messageBoxButtons(type);
  const std::size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

int UiDriver::showMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
  ShownMessageBox shown{owner, caption, text, type, messageBoxButtons(type), 0, true, 0};
  if (!messageBoxAnswers_.empty()) {
    const int scripted = messageBoxAnswers_.take();
    if (std::find(shown.buttons.begin(), shown.buttons.end(), scripted) != shown.buttons.end()) {
      shown.answer = scripted;
      shown.tookDefault = false;
    } else {
      shown.refusedAnswer = scripted;
    }
  }
  if (shown.tookDefault) {
    shown.answer = messageBoxDefaultButton(type);
  }
  messageBoxes_.push_back(shown);
  return shown.answer;
}

void UiDriver::reset() {
  messageBoxAnswers_.clear();
  messageBoxes_.clear();
}

}  // namespace Korb::Testkit
