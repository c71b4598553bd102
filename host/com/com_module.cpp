/*
 * Init and Term log a test event and then set or clear the module's state; Term also counts its
 * calls.
 */
#include "hostapi/com/com_module.h"

#include "host/testkit/event_log.h"

int CComModule::Init(const void* /*objectMap*/, HINSTANCE instance) {
  Korb::Testkit::recordEvent(L"comModule.init");
  instance_ = instance;
  initialized_ = true;
  return 0;
}

void CComModule::Term() {
  Korb::Testkit::recordEvent(L"comModule.term");
  initialized_ = false;
  instance_ = nullptr;
  ++termCount_;
}
