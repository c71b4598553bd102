#pragma once
// The maker's list control over MFC's list view: the time the pointer rests before a row counts as
// hovered, and whether the list asks its owner for tooltips.
#include "hostapi/mfc/list_view.h"

class CRyUiListCtrl : public CListCtrl {
 public:
  // Milliseconds; answers the time before.
  DWORD SetHoverTime(DWORD milliseconds) {
    const DWORD previous = hoverTime_;
    hoverTime_ = milliseconds;
    return previous;
  }
  DWORD GetHoverTime() const { return hoverTime_; }
  BOOL EnableToolTips(BOOL enable = TRUE) {
    const BOOL previous = toolTips_;
    toolTips_ = enable;
    return previous;
  }
  BOOL ToolTipsEnabled() const { return toolTips_; }

 private:
  DWORD hoverTime_ = 400;  // the system's default
  BOOL toolTips_ = FALSE;
};
