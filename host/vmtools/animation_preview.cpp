#include "host/vmtools/animation_preview.h"

#include "host/vmtools/viewport_frame.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/mfc/window_messages.h"

namespace Korb::ViewTools {

namespace {

// Looks at the first key press waiting for the main window; only an Escape is taken, so that other
// keys still reach the window they were pressed at.
bool takeEscape() {
  HWND mainWindow = nyedGetMainWindow();
  MSG message;
  if (!PeekMessageW(&message, mainWindow, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) ||
      message.wParam != VK_ESCAPE) {
    return false;
  }
  PeekMessageW(&message, mainWindow, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
  return true;
}

}  // namespace

void playPreview(const PreviewRequest& request, Testkit::ViewToolsRecord& record) {
  Testkit::PreviewRun run;
  run.frameCount = request.frameCount;
  run.cameraCurve = request.cameraCurve;
  run.targetCurve = request.targetCurve;
  const std::vector<AnimationFrameRecord> noFrames;
  const std::vector<AnimationFrameRecord>& frames = request.frames != nullptr ? *request.frames : noFrames;
  run.framesGiven = static_cast<int>(frames.size());
  for (int index = 0; index < run.framesGiven; ++index) {
    if (takeEscape()) {
      run.stoppedByEscape = true;
      break;
    }
    if (showFrameInCurrentViewport(frames[static_cast<std::size_t>(index)])) {
      ++run.framesInViewport;
    }
    run.framesPlayed.push_back(index);
    if (request.callback != nullptr) {
      request.callback(index, request.context);
    }
  }
  record.previews.push_back(std::move(run));
}

}  // namespace Korb::ViewTools
