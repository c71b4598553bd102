#include "render/animation/animation_playback.h"

// The frames are not shown or recorded by this build: the playback ends at once, and a recording
// writes no video.
void PlayAnimation(CMotionPathDlg&, const NyDbObjectId&, const NyDbObjectId&, const NyDbObjectId&,
                   PlaybackMode) {}
