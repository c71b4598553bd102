#pragma once
// What the render progress monitor hands from the graphics system's threads to the main thread:
// two 32-bit fields, the event's type and a render status.
#include <cstddef>
#include <cstdint>

enum RenderEventType : std::int32_t {
  kRenderEventEnded = 0,      // the render ended: status 2 finished or 3 stopped
  kRenderEventFailed = 1,     // the render failed: status 4, 5, 6 or 7
  kRenderEventShowImage = 2,  // the viewport shows the image rendered so far (status 0)
};
inline constexpr std::size_t kRenderEventTypeCount = 3;

struct RenderEvent {
  std::int32_t type;
  std::int32_t status;

  friend bool operator==(const RenderEvent&, const RenderEvent&) = default;
};
