#pragma once
// The window that shows the mapper gizmo's right-click menu.
class CGizmoMenuWnd {
 public:
  virtual ~CGizmoMenuWnd() = default;
};
