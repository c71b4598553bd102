#pragma once
// Delivery of the events the render monitor queued, on the main thread (the render service's idle
// callback, the waits for a render's end).
#include "render/render_event.h"

class DocRenderContext;

// Takes the context's front event and handles it; false when none is queued.
bool dispatchRenderEvent(DocRenderContext& context);

// What an event does on the main thread: the render's finish, its error dialog, the viewport
// refresh. The render road handles each type here.
void handleRenderEvent(DocRenderContext& context, const RenderEvent& event);
