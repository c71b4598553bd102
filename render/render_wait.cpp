#include "render/render_wait.h"

#include "hostapi/ed/user_break.h"
#include "render/doc_render_context.h"
#include "render/render_event_dispatch.h"
#include "render/render_message_pump.h"

bool waitForRender(DocRenderContext& context, bool pump, std::optional<std::chrono::milliseconds> limit) {
  const auto start = std::chrono::steady_clock::now();
  while (context.currentJob() != nullptr) {
    if (limit && std::chrono::steady_clock::now() - start >= *limit) {
      return false;
    }
    if (pump && pumpRenderMessages() && nyedUsrBrk() != 0) {
      context.setCancelRequested(true);
    }
    // A millisecond between idle turns, cut short by the next event, so the end is handled when it
    // comes and the wait ends as soon as it is handled.
    if (!dispatchRenderEvent(context)) {
      context.waitForEvent(std::chrono::milliseconds(1));
    }
  }
  return true;
}
