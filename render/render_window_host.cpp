/*
 * Looks for the bridge among the modules already loaded; GetModuleHandleW takes no reference, so
 * there is nothing to free afterwards.
 */
#include "render/render_window_host.h"

#include "hostapi/win/library_loader.h"

namespace Glarion {

RenderCommandRunner findRenderCommandRunner() {
  HMODULE bridge = GetModuleHandleW(NYMGD_LIBRARY_NAME);
  if (bridge == nullptr) {
    return nullptr;
  }
  return reinterpret_cast<RenderCommandRunner>(GetProcAddress(bridge, NYMGD_RUN_RENDER_COMMAND));
}

}  // namespace Glarion
