#pragma once
// The run of a prepared job: the view of the job's viewport handed to the graphics system's Glarion
// renderer, which renders it off screen into the job's image and reports to the monitor.
class NyGsRenderProgressMonitor;
class RenderJob;

// 0 the render started; 4 nothing to render or the render refused; 5 no memory for the image (or
// an image past the largest size); 7 no graphics system, renderer or image services. The graphics
// objects acquired stay with the job whatever the answer, for the finish to release.
int runRenderJob(RenderJob& job, NyGsRenderProgressMonitor& monitor);
