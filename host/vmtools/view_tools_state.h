#pragma once
// What the view tools keep while the module is loaded: the record of what they showed and the
// recording's preview window. Made anew at the load message, dropped at the unload message.
#include <memory>

#include "host/testkit/view_tools_record.h"
#include "host/vmtools/preview_window.h"

namespace Korb::ViewTools {

class ViewToolsState {
 public:
  Testkit::ViewToolsRecord& record() { return record_; }
  PreviewWindow& previewWindow();

 private:
  Testkit::ViewToolsRecord record_;
  std::unique_ptr<PreviewWindow> previewWindow_;
};

ViewToolsState& viewToolsState();
// Starts the state afresh (load) or lets it go, windows and all (unload).
void startViewToolsState();
void stopViewToolsState();

}  // namespace Korb::ViewTools
