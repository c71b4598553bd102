/*
 * Looks up the view tools module's record function by name on each call, so this code needs no
 * link to the module, and closes the preview window through that record.
 */
#include "host/testkit/view_tools_record.h"

#include "hostapi/mfc/window_api.h"
#include "hostapi/rx/dynamic_linker.h"

namespace Korb::Testkit {

ViewToolsRecord* viewToolsRecord() {
  using RecordFunction = ViewToolsRecord* (*)();
  const auto record = reinterpret_cast<RecordFunction>(
      nyrxDynamicLinker()->getModuleSymbol(kViewToolsModuleName, L"nyvmViewToolsRecord"));
  return record != nullptr ? record() : nullptr;
}

bool closePreviewWindowAsUser() {
  const ViewToolsRecord* record = viewToolsRecord();
  if (record == nullptr || !IsWindow(record->previewWindow) || !IsWindowVisible(record->previewWindow)) {
    return false;
  }
  // Sent, not posted, so the window has handled the close on return.
  SendMessageW(record->previewWindow, WM_CLOSE, 0, 0);
  return true;
}

}  // namespace Korb::Testkit
