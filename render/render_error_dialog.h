#pragma once
// The task dialog of a failed render.

// 4 "Render.NoFacesToRender", 5 "Render.SoftOutOfMemory", 6 "Render.OutOfMemory" (which offers to
// quit the host: its first button sends "_QUIT " to the current document); nothing for any other
// status, nor when the dialog cannot be loaded.
void showRenderErrorDialog(int status);
