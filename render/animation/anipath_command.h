#pragma once
// The motion path command and the frame the open motion path dialog shows.
#include "hostapi/korb_api.h"

void cmdAniPath();

// 0 when no motion path dialog is open; else the frame last shown by a playback, or the frame being
// recorded.
KORB_EXPORT int getAnimationFrameId();
