#include "render/render_event_dispatch.h"

#include <optional>

#include "render/doc_render_context.h"

bool dispatchRenderEvent(DocRenderContext& context) {
  const std::optional<RenderEvent> event = context.takeEvent();
  if (!event) {
    return false;
  }
  handleRenderEvent(context, *event);
  return true;
}

void handleRenderEvent(DocRenderContext& /*context*/, const RenderEvent& /*event*/) {
  // Nothing renders in this build yet, so no monitor posts: the finish, the error dialogs and the
  // viewport refresh arrive with the render road.
}
