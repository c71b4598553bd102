#pragma once
// The frame style combo: the current viewport's style, the active render preset, the drawing's
// visual styles and the render presets that render by level, with separators between the groups.
#include <string>
#include <vector>

#include "hostapi/db/object_id.h"
#include "hostapi/mfc/controls.h"

class CMotionPathDlg;

// The combo and what it needs to tell its items apart and to step over a separator.
struct FrameStyleChoice {
  CComboBox combo;
  // The drawing's visual styles as the combo lists them (item i + 3).
  std::vector<std::wstring> visualStyleNames;
  int lastValidItem = 0;  // a separator chosen goes back here
  int arrowKey = 0;       // 1 after Up, 2 after Down: a separator chosen so is stepped over
};
class NyDbGlarionRenderSettings;

inline constexpr const wchar_t* kFrameStyleSeparator = L"-----------------";

void FillFrameStyleList(CMotionPathDlg& dialog);
// The style of recorded frames: shaded in a visual style (null: the view's own), or rendered with
// the settings of a preset.
void GetRecordingStyle(CMotionPathDlg& dialog, NyDbGlarionRenderSettings& settings,
                       NyDbObjectId& visualStyleId, bool& rendered);
