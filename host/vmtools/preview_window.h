#pragma once
// The preview window of a recording: a small headless window over the host's frame that shows the
// frame being recorded. The user may close it while the recording goes on; from then on it wants no
// more frames until it is shown again.
#include "host/testkit/view_tools_record.h"
#include "hostapi/mfc/wnd.h"

namespace Korb::ViewTools {

class PreviewWindow final : public CWnd {
 public:
  explicit PreviewWindow(Testkit::ViewToolsRecord& record);
  ~PreviewWindow() override;
  PreviewWindow(const PreviewWindow&) = delete;
  PreviewWindow& operator=(const PreviewWindow&) = delete;

  // Showing it again after a close wants frames again. The window is made when first shown.
  void show(bool visible);
  // Keeps the frame as the one on show; true when the user has closed the window.
  bool showFrame(const AnimationFrameRecord& frame, const NyDbObjectId& cameraCurve,
                 const NyDbObjectId& targetCurve);

 protected:
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  bool ensureWindow();

  Testkit::ViewToolsRecord& record_;
};

}  // namespace Korb::ViewTools
