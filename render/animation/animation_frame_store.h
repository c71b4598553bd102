#pragma once
// The frames of a running playback, and the way one of them is put on the animation's view record.
#include <vector>

#include "hostapi/db/db_types.h"
#include "hostapi/db/object_id.h"
#include "hostapi/status.h"
#include "hostapi/vmtools/view_tools.h"

struct AnimationFrameStore {
  NyDbObjectId viewId;  // the animation view record; null when the playback has none
  std::vector<AnimationFrameRecord> frames;
  int currentIndex = 0;  // the frame last put on the view record
};

// Makes `index` the store's current frame and, when the store holds that frame, turns the view
// record to it and updates the display.
void SetAnimationViewFrame(AnimationFrameStore* store, int index);
// The frame callback of the view tools' preview; the context is the frame store. Nothing for none.
void onPreviewFrame(int index, void* context);
// Shows or hides the camera glyph of a view record; eOk for a view without a camera.
Korb::ErrorStatus SetViewCameraVisibility(const NyDbObjectId& viewId, NyDb::Visibility visibility);
