#pragma once
// What a job renders: the working drawing's current space, over the whole viewport or a crop
// window the user picks.
class RenderJob;

inline constexpr int kRegionReady = 0;
inline constexpr int kRegionNothingToRender = 80;
inline constexpr int kRegionCancelled = 180;

// Gives the job the current space as its one object and the viewport as its crop window. A crop
// render (procedure 1) asks for the two corners of a window that must cross at least one object;
// the window, clamped to the drawing view, becomes the crop window. The pick-first selection is
// cleared when a region was chosen. 80 for an empty current space or a window crossing nothing,
// 180 when a corner prompt was cancelled.
int selectRenderRegion(RenderJob& job);
