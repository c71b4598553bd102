#pragma once
// The end of a render: the graphics objects go, the image is saved and shown, the render window and
// the usage utility hear how it ended, and the context's current job is let go.
class DocRenderContext;

// Status 2 finished, 3 stopped on request, 4 to 7 failed. A finished render's image is saved when
// its output settings say so, and shown in the viewport of a viewport render; a job that rendered
// nothing (4) or could not render (7) is removed. Statuses 3 and 7 print that the render stopped.
void finishRender(DocRenderContext& context, int status);
