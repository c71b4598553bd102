#pragma once
// A playback shows a "2dWireframe" viewport as "Wireframe", which draws the camera's view in 3D,
// until the motion path dialog goes.
class CMotionPathDlg;

// Notes a "2dWireframe" viewport on the dialog; once noted, the viewport is given "Wireframe" (when
// the drawing has it) and the display is updated.
void showViewportInWireframe(CMotionPathDlg& dialog);
// Gives the viewport "2dWireframe" back when a playback switched it.
void restoreViewportStyle(CMotionPathDlg& dialog);
