#pragma once
// The end of a document's render context when the host is about to destroy the document.
#include <chrono>
#include <memory>

class DocRenderContext;

// How long a closing document waits for its running render to stop after asking it to.
inline constexpr std::chrono::milliseconds kTeardownRenderWait{5000};

// Ends a render that did not stop within the wait: it is finished as stopped, and releasing its
// graphics objects stops the renderer and waits for its last notice.
void forceFinishRender(DocRenderContext& context);

// Tears the context down: the monitor stops forwarding, the render is cancelled and waited for
// (bounded, then finished by force), the render window is told, the presets reactor leaves the
// drawing and the variables, the jobs and queued events go. The context is freed, unless a render
// start is still on the stack: that start frees it when it returns.
void destroyDocRenderContext(std::unique_ptr<DocRenderContext> context,
                             std::chrono::milliseconds renderWait = kTeardownRenderWait);
