#pragma once
// The choices of a command-line render (-RENDER) asked at the command line: the preset, the
// destination and, for a window, its size and output file. The answers go into the job's own
// copies; the drawing is not changed.
class RenderJob;

// 0 when the questions ended normally, nonzero (180 cancelled) to stop the render.
int promptRenderOptions(RenderJob& job);
