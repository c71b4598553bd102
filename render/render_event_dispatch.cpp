/*
 * Moves render events from the monitor to the code that acts on them. Posting only queues;
 * dispatching takes one event per call, so a caller empties the queue by repeating until it gets
 * false. The handler looks up the current job when the event is handled, not when it was queued.
 */
#include "render/render_event_dispatch.h"

#include <optional>

#include "render/doc_render_context.h"
#include "render/render_error_dialog.h"
#include "render/render_finish.h"
#include "render/render_image_display.h"
#include "render/render_job.h"

void postRenderEvent(DocRenderContext& context, const RenderEvent& event) {
  if (event.type == kRenderEventShowImage) {
    context.postEventUnlessQueued(event);
  } else {
    context.postEvent(event);
  }
}

bool dispatchRenderEvent(DocRenderContext& context) {
  const std::optional<RenderEvent> event = context.takeEvent();
  if (!event) {
    return false;
  }
  handleRenderEvent(context, *event);
  return true;
}

void handleRenderEvent(DocRenderContext& context, const RenderEvent& event) {
  RenderJob* job = context.currentJob();
  switch (event.type) {
    case kRenderEventEnded:
      if (job != nullptr) {
        finishRender(context, event.status);
      }
      break;
    case kRenderEventFailed:
      if (job != nullptr) {
        // The dialog comes before the finish, which clears the current job and may remove it.
        showRenderErrorDialog(event.status);
        finishRender(context, event.status);
      }
      break;
    case kRenderEventShowImage:
      if (job != nullptr) {
        displayRenderImage(*job);
      }
      break;
    default:
      break;
  }
}
