#pragma once
// The road of one render through a document's render context: the checks, the job chosen and
// prepared, the render window and the usage utility told, the run, the wait for its end.
class DocRenderContext;

// Modes: 0 interactive (the render window), 1 crop window, 2 command line, 3 render again the job
// of the id (a negative id: a new job). False at once when there is no context or a render runs in
// any document; false with a message when no model viewport is current or the document cannot be
// locked; false when the job cannot be prepared. Otherwise the render runs to its end before the
// start returns, and the answer is true whatever the render reported; finishStatus, when given,
// then gets how it ended (2 finished, 3 stopped, 4 to 7 failed; 0 when nothing was rendered).
bool startRender(DocRenderContext* context, int mode, int jobId, int* finishStatus = nullptr);

// Whether a render runs in any document.
bool isAnyRenderRunning();
