#pragma once
// The window that receives the mapper gizmo's right-click menu commands: Move, Rotate, Reset and
// Fit on the command's active gizmo, and the check marks of Move and Rotate.
#include "hostapi/mfc/message_map.h"
#include "hostapi/mfc/wnd.h"

inline constexpr UINT kGizmoMenuMove = 41030;
inline constexpr UINT kGizmoMenuRotate = 41031;
inline constexpr UINT kGizmoMenuReset = 41033;
inline constexpr UINT kGizmoMenuFit = 41096;

class CGizmoMenuWnd : public CWnd {
 public:
  // The menu item's tick mark.
  static constexpr int kChecked = 8;

  // Both checks from the command's edit mode.
  void syncMenuChecks();
  afx_msg void OnMove();
  afx_msg void OnRotate();
  afx_msg void OnReset();
  afx_msg void OnFit();

  int moveCheck() const { return moveCheck_; }
  int rotateCheck() const { return rotateCheck_; }

 private:
  // The checked mode into the gizmo (and the command), then the gizmo back to rest and redrawn.
  void switchGizmoEditMode();

  int moveCheck_ = 0;
  int rotateCheck_ = 0;

  DECLARE_MESSAGE_MAP()
};
