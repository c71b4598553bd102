#pragma once
// One frame of a recording: drawn off screen, handed to the video generator, and shown in the
// progress dialog.
#include "hostapi/db/db_types.h"
#include "hostapi/db/object_id.h"

class CMotionPathDlg;
class NyDbGlarionRenderSettings;
class NyDbNamedPath;
class NyGsView;

// 0 to go on. Otherwise the recording stops: the status of a view that cannot be set, E_FAIL without
// a working database, the generator's refusal of the frame, or 1 after the user's Cancel. The progress
// dialog is gone after a stop and after the last frame. `frameStart` is the performance counter when
// the frame began.
int RecordAnimationFrame(CMotionPathDlg& dialog, const NyDbObjectId& viewId,
                         NyDbGlarionRenderSettings* settings, const NyDbObjectId& visualStyleId,
                         bool rendered, long long frameStart, const NyDbNamedPath* cameraPath,
                         const NyDbNamedPath* targetPath, NyGsView& graphicsView, int frameIndex);

// Shows (kVisible) or hides the curves the paths follow; a point path has none to hide.
void HidePathEntities(const NyDbNamedPath* cameraPath, const NyDbNamedPath* targetPath,
                      NyDb::Visibility visibility);
