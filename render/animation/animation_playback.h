#pragma once
// The playback of an animation: frames shown in the viewport or the view tools' preview, or drawn
// and handed to the video generator.
#include "hostapi/db/object_id.h"

class CMotionPathDlg;
class NyDbNamedPath;
struct AnimationFrameStore;

enum class PlaybackMode { kPreview, kRecord };

// How the animation plays, exchanged with the check boxes, and the playback that runs.
struct PlaybackState {
  int displayPreview = 0;  // in the view tools' preview window, else in the viewport
  int cornerDeceleration = 0;
  int reverse = 0;
  // The frames of a running playback; null when none runs.
  AnimationFrameStore* frameStore = nullptr;
  bool playing = false;  // set by the preview button: an Escape then stops it, not the dialog
  // A playback found the viewport in "2dWireframe" and showed it in "Wireframe".
  bool viewportStyleSwitched = false;
};

// Plays the frames of the motion path whose view record is `viewId` along the open camera path and
// target path (null: the no-target entry, the camera looks along its path).
void PlayAnimation(CMotionPathDlg& dialog, const NyDbObjectId& viewId, const NyDbNamedPath* cameraPath,
                   const NyDbNamedPath* targetPath, PlaybackMode mode);
