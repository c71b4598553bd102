#pragma once
// What the host's view tools ("NyVMTools.oxm") showed, for tests: the previews played in the
// viewport, the preview window of a recording and the frames it was given.
#include <string>
#include <vector>

#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"
#include "hostapi/vmtools/view_tools.h"
#include "hostapi/win/types.h"

namespace Korb::Testkit {

// One PreviewAnimation call.
struct PreviewRun {
  double frameCount = 0;
  NyDbObjectId cameraCurve;
  NyDbObjectId targetCurve;
  int framesGiven = 0;
  std::vector<int> framesPlayed;  // the indices played (and told to the callback), in order
  int framesInViewport = 0;       // of those, the frames the current viewport could take
  bool stoppedByEscape = false;
};

struct ViewToolsRecord {
  std::vector<PreviewRun> previews;
  HWND previewWindow = nullptr;  // the recording's preview window, once it was made
  bool previewWindowShown = false;
  bool previewWindowClosedByUser = false;
  std::vector<AnimationFrameRecord> framesSet;  // every frame given to SetFrame, in order
  NyDbObjectId setFrameCameraCurve;             // the curves of the last SetFrame
  NyDbObjectId setFrameTargetCurve;
};

// The record of the loaded view tools module; null when the module is not loaded.
KORB_API ViewToolsRecord* viewToolsRecord();
// The user closes the recording's preview window; false when there is none on screen.
KORB_API bool closePreviewWindowAsUser();

}  // namespace Korb::Testkit
