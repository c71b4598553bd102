#pragma once
// What the render window does around a render of a document: it follows the render, prints its
// outcome when it ends, and saves the last render's image (SAVEIMG).
#include "host/mgd/render_window_reactor.h"

class NyApDocument;

namespace Korb::RenderWindow {

// RENDERSTART: the reactor is registered with the document's renders (once) and starts afresh with
// the size of the job's image.
void startFollowing(RenderWindowReactor& reactor, NyApDocument* document, int jobId);
// The document's render context goes away.
void stopFollowing(RenderWindowReactor& reactor, NyApDocument* document);
// RENDEREND: one line with the outcome, the image size, the time taken and the file saved.
void printOutcome(const RenderWindowReactor& reactor, NyApDocument* document, int jobId);
// SAVEIMG: asks for a file name and writes the last render's pixels there.
void saveImage(const RenderWindowReactor& reactor, NyApDocument* document, int jobId);

}  // namespace Korb::RenderWindow
