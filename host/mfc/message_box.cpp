#include "hostapi/mfc/message_box.h"

#include "host/testkit/ui_driver.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/cstring.h"

// Without a caption the box is titled "Error", as on Windows.
int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
  return Korb::Testkit::UiDriver::instance().showMessageBox(owner, text ? text : L"",
                                                            caption ? caption : L"Error", type);
}

namespace {
// The caption of the host's own message boxes.
constexpr const wchar_t* kHostName = L"KORB";
}  // namespace

int AfxMessageBox(const wchar_t* text, UINT type, UINT) {
  return MessageBoxW(nyedGetMainWindow(), text, kHostName, type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT) {
  CString text;
  text.LoadString(stringId);
  return AfxMessageBox(text.GetString(), type, 0);
}
