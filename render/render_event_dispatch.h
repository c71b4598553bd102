#pragma once
// The events the render monitor queues from the graphics threads, and their delivery on the main
// thread (the render service's idle callback, the waits for a render's end).
#include "render/render_event.h"

class DocRenderContext;

// Queues the event; an image refresh is dropped while one is queued already.
void postRenderEvent(DocRenderContext& context, const RenderEvent& event);

// Takes the context's front event and handles it; false when none is queued.
bool dispatchRenderEvent(DocRenderContext& context);

// What an event does on the main thread: the end finishes the current render (a failure shows its
// dialog first), an image refresh redraws the viewport. An end without a current render (one that
// was finished already) does nothing, so a render is never finished twice.
void handleRenderEvent(DocRenderContext& context, const RenderEvent& event);
