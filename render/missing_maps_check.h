#pragma once
// The check while a render is prepared that the drawing's texture images and photometric web files
// can be found, letting the user stop the render when some cannot.

// 1 when the render may go on, 0 when the user stopped it.
int checkMissingMaps();
