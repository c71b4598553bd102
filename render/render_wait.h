#pragma once
// The main thread's wait for the end of a running render: queued render events are delivered until
// a finish has let go of the current job.
#include <chrono>
#include <optional>

class DocRenderContext;

// Waits while the context has a current job, delivering one queued event at a time; a turn without
// an event sleeps a millisecond (less when an event comes). With pumping, the host's messages are handled
// too, and Escape asks the render to stop. With a limit the wait gives up when it has passed. True when the
// render ended.
bool waitForRender(DocRenderContext& context, bool pump,
                   std::optional<std::chrono::milliseconds> limit = std::nullopt);
