#pragma once
// The motion path object of an animation in the drawing and the view record that shows it.
#include "hostapi/db/object_id.h"

class CMotionPathDlg;

// Finds the drawing's motion path of the same camera or target geometry, or makes one, gives it
// the paths, the frame rate and count of the dialog and a view record; the view record's id, null
// when none could be had.
NyDbObjectId CreateMotionPathObject(CMotionPathDlg& dialog, const NyDbObjectId& cameraPath,
                                    const NyDbObjectId& targetPath);
