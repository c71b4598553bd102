#pragma once
// The frame style combo: the current viewport's style, the active render preset, the drawing's
// visual styles and the render presets that render by level, with separators between the groups.
#include "hostapi/db/object_id.h"

class CMotionPathDlg;
class NyDbGlarionRenderSettings;

inline constexpr const wchar_t* kFrameStyleSeparator = L"-----------------";

void FillFrameStyleList(CMotionPathDlg& dialog);
// The style of recorded frames: shaded in a visual style (null: the view's own), or rendered with
// the settings of a preset.
void GetRecordingStyle(CMotionPathDlg& dialog, NyDbGlarionRenderSettings& settings,
                       NyDbObjectId& visualStyleId, bool& rendered);
