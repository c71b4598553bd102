#pragma once
// The render viewport reactor: made once by initSysvarReactors, kept by the render service and
// registered with the host's viewport reactors for the service's life. It owns the image-based-
// lighting reactor and keeps it on the object of every graphics viewport as viewports come and go.
#include <memory>

#include "hostapi/ed/viewport_reactor.h"
#include "lighting/background/ibl_background_reactor.h"

namespace Glarion {

class NyRenderViewportReactor : public NyViewportReactor {
 public:
  // Hears IBLENVIRONMENT, reads the environment list and goes on every viewport there is.
  NyRenderViewportReactor();
  ~NyRenderViewportReactor() override;
  NyRenderViewportReactor(const NyRenderViewportReactor&) = delete;
  NyRenderViewportReactor& operator=(const NyRenderViewportReactor&) = delete;

  void viewportToBeDestroyed(NyViewport* viewport) override;
  void viewportCreated(NyViewport* viewport) override;

  NyIBLBackgroundReactor& iblReactor() { return *ibl_; }

 private:
  std::unique_ptr<NyIBLBackgroundReactor> ibl_;
};

}  // namespace Glarion
