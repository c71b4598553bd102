#pragma once
// The preview of an animation in the current viewport: frame after frame as fast as the display
// takes them (the host's clock does not pace it), until the last frame or an Escape.
#include <vector>

#include "host/testkit/view_tools_record.h"
#include "hostapi/vmtools/view_tools.h"

namespace Korb::ViewTools {

struct PreviewRequest {
  double frameCount = 0;
  NyDbObjectId cameraCurve;
  NyDbObjectId targetCurve;
  const std::vector<AnimationFrameRecord>* frames = nullptr;
  AnimationFrameCallback callback = nullptr;
  void* context = nullptr;
};

// Plays every frame record in order: the viewport takes the frame, then the callback hears its
// index. An Escape pressed at the host's main window before a frame ends the preview there (the
// key is used up). The run is added to the record.
void playPreview(const PreviewRequest& request, Testkit::ViewToolsRecord& record);

}  // namespace Korb::ViewTools
