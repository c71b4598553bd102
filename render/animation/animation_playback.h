#pragma once
// The playback of an animation: frames shown in the viewport or the view tools' preview, or drawn
// and handed to the video generator.
#include "hostapi/db/object_id.h"

class CMotionPathDlg;
class NyDbNamedPath;

enum class PlaybackMode { kPreview, kRecord };

// Plays the frames of the motion path whose view record is `viewId` along the open camera path and
// target path (null: the no-target entry, the camera looks along its path).
void PlayAnimation(CMotionPathDlg& dialog, const NyDbObjectId& viewId, const NyDbNamedPath* cameraPath,
                   const NyDbNamedPath* targetPath, PlaybackMode mode);
