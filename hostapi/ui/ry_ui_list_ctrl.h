#pragma once
// The maker's list control over MFC's list view: the time the pointer rests before a row counts as
// hovered.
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

 private:
  DWORD hoverTime_ = 400;  // the system's default
};
