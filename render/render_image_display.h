#pragma once
// A viewport render's image drawn into its viewport.
class RenderJob;

// Draws the job's image into its viewport at the crop window, marks the viewport as rendered and
// redraws its short-term graphics over the crop window. Nothing without an image; answers true.
bool displayRenderImage(const RenderJob& job);
