#pragma once
// The end of a document's render context when the host is about to destroy the document.
#include <chrono>
#include <memory>

class DocRenderContext;

// How long a closing document waits for its running render to stop after asking it to.
inline constexpr std::chrono::milliseconds kTeardownRenderWait{5000};

// Waits, without pumping the host's messages, until the context has no current job, delivering
// its queued events meanwhile; gives up after the limit. True when the render has ended.
bool waitForRenderToEnd(DocRenderContext& context, std::chrono::milliseconds limit);

// Ends a render that did not stop within the wait: the current job is let go so that nothing waits
// for it any longer. The render road finishes it here as stopped.
void forceFinishRender(DocRenderContext& context);

// Tears the context down: the monitor stops forwarding, the render is cancelled and waited for
// (bounded, then finished by force), the render window is told, the presets reactor leaves the
// drawing and the variables, the jobs and queued events go. The context is freed, unless a render
// start is still on the stack: that start frees it when it returns.
void destroyDocRenderContext(std::unique_ptr<DocRenderContext> context);
