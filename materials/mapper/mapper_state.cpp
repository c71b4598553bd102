#include "materials/mapper/mapper_state.h"

#include "materials/mapper/gizmo_menu_window.h"

CGizmoMenuWnd* gizmoMenuWindow = nullptr;

void deleteGizmoMenuWindow() {
  delete gizmoMenuWindow;
  gizmoMenuWindow = nullptr;
}
