#include "hostapi/mfc/message_box.h"

#include "host/testkit/ui_driver.h"

int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
  return Korb::Testkit::UiDriver::instance().showMessageBox(owner, text ? text : L"", caption ? caption : L"",
                                                            type);
}
