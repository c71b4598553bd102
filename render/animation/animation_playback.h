#pragma once
// The playback of an animation: frames shown in the viewport or the view tools' preview, or drawn
// and handed to the video generator.
#include "hostapi/db/object_id.h"

class CMotionPathDlg;

enum class PlaybackMode { kPreview, kRecord };

// Plays the frames of the motion path whose view record is `viewId`; a null target path is the
// no-target entry.
void PlayAnimation(CMotionPathDlg& dialog, const NyDbObjectId& viewId, const NyDbObjectId& cameraPath,
                   const NyDbObjectId& targetPath, PlaybackMode mode);
