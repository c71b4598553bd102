/*
 * Ties one lighting reactor to the database object behind each viewport. The constructor covers
 * the viewports that already exist by the same path that later creations take.
 */
#include "lighting/background/render_viewport_reactor.h"

namespace Glarion {
namespace {

// A layout viewport's entity, else the viewport record.
NyDbObjectId viewportObjectOf(const NyViewport* viewport) {
  if (viewport == nullptr) return {};
  return viewport->vportEntityId().isNull() ? viewport->vpRecId() : viewport->vportEntityId();
}

}  // namespace

NyRenderViewportReactor::NyRenderViewportReactor() : ibl_(std::make_unique<NyIBLBackgroundReactor>()) {
  ibl_->watchVariable();
  // Loaded before the first viewport is attached, so the list is there when attaching begins.
  loadIBLEnvironments(ibl_->environments());
  for (NyViewport* viewport : getAllViewports()) viewportCreated(viewport);
}

NyRenderViewportReactor::~NyRenderViewportReactor() = default;

void NyRenderViewportReactor::viewportCreated(NyViewport* viewport) {
  const NyDbObjectId object = viewportObjectOf(viewport);
  if (!object.isNull()) ibl_->attachTo(object);
}

void NyRenderViewportReactor::viewportToBeDestroyed(NyViewport* viewport) {
  // Chosen by the same rule as on creation, so that what was attached is detached.
  const NyDbObjectId object = viewportObjectOf(viewport);
  if (!object.isNull()) ibl_->detachFrom(object);
}

}  // namespace Glarion
