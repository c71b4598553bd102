#pragma once
// The state that the MATERIALMAP command, the mapper gizmos and the gizmo menu window share.

class CGizmoMenuWnd;

// The gizmo menu window, made when the edit loop first needs it.
extern CGizmoMenuWnd* gizmoMenuWindow;

void deleteGizmoMenuWindow();
