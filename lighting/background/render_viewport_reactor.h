#pragma once
// The render viewport reactor: made once by initSysvarReactors, kept by the render service and
// registered with the host's viewport reactors for the service's life. The image-based-lighting
// background it keeps on every viewport comes with the environments of the lighting subsystem.
#include "hostapi/ed/viewport_reactor.h"

namespace Glarion {

class NyRenderViewportReactor : public NyViewportReactor {
 public:
  NyRenderViewportReactor() = default;
  ~NyRenderViewportReactor() override = default;
  NyRenderViewportReactor(const NyRenderViewportReactor&) = delete;
  NyRenderViewportReactor& operator=(const NyRenderViewportReactor&) = delete;
};

}  // namespace Glarion
