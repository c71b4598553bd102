#pragma once
// Everything a job needs before it runs, in order: the units, the texture maps, its own copies of
// the drawing's output settings and active preset (a render again keeps the ones it has), the
// choices of a crop or command-line render, its output file and what to render.
class RenderJob;

// False when the render must not go on; the step that stopped it has told the user why.
bool prepareRenderJob(RenderJob& job);
