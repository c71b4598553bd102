#pragma once
// A playback shows a "2dWireframe" viewport as "Wireframe", which draws the camera's view in 3D,
// until the motion path dialog goes.
struct PlaybackState;

// Notes a "2dWireframe" viewport in the playback state; once noted, the viewport is given
// "Wireframe" (when the drawing has it) and the display is updated.
void showViewportInWireframe(PlaybackState& playback);
// Gives the viewport "2dWireframe" back when a playback switched it.
void restoreViewportStyle(const PlaybackState& playback);
