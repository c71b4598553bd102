#pragma once
// One frame of a recording drawn off screen, shaded or rendered, and copied into a bitmap in the row
// and byte order the video generator wants for the dialog's format.
#include "hostapi/db/object_id.h"

class CMotionPathDlg;
class NyGsView;
class NyDbGlarionRenderSettings;
namespace Gdiplus {
class Bitmap;
}

// A step that fails leaves the bitmap as it was.
void RenderAnimationFrame(CMotionPathDlg& dialog, const NyDbObjectId& viewId, NyGsView* graphicsView,
                          bool rendered, NyDbGlarionRenderSettings* settings, Gdiplus::Bitmap& bitmap,
                          int frameIndex);
