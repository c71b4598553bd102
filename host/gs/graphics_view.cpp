/*
 * Turns a camera, a viewport rectangle and a list of drawables into pictures in two ways. The
 * shaded draw leaves out shadows and returns its picture directly, while renderToImage() gives a
 * scene with shadows to an engine that may still be running when the call returns. Both take their
 * scene request from sceneRequest() and their size from viewportPixels(), so a view placed by
 * fractions has no size until it is on a device.
 */
#include "host/gs/graphics_view.h"

#include <algorithm>
#include <cmath>

#include "host/gs/drawing_scene.h"
#include "host/gs/graphics_kernel_impl.h"
#include "host/gs/picture_copy.h"
#include "host/gs/raycast/render_quality.h"
#include "host/gs/render_engine_factory.h"
#include "host/gs/shaded_draw.h"
#include "hostapi/db/object.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/print.h"
#include "hostapi/gs/gs_device.h"
#include "hostapi/gs/visual_style.h"

namespace Korb::Gs {
namespace {

int scaled(double fraction, int size) {
  return int(std::lround(std::clamp(fraction, 0.0, 1.0) * size));
}

// Edges are inclusive, and an empty inner rectangle is refused wherever it lies.
bool inside(const NyGsDCRect& inner, const NyGsDCRect& outer) {
  return !inner.isEmpty() && inner.x0 >= outer.x0 && inner.x1 <= outer.x1 && inner.y0 >= outer.y0 &&
         inner.y1 <= outer.y1;
}

}  // namespace

GraphicsView::GraphicsView(GraphicsKernel& kernel) : kernel_(kernel) {}

GraphicsView::~GraphicsView() {
  // The render is stopped while the members are still whole; leaving the device afterwards keeps
  // it from holding a dangling pointer.
  stopRender();
  if (device_ != nullptr) device_->erase(this);
}

NyGsGraphicsKernel* GraphicsView::graphicsKernel() const {
  return &kernel_;
}

NyGsDCRect GraphicsView::viewportPixels() const {
  // A rectangle given in pixels is returned as it is, with or without a device.
  if (const auto* pixels = std::get_if<NyGsDCRect>(&viewport_)) return *pixels;
  if (device_ == nullptr) return {};
  const Fractions& f = std::get<Fractions>(viewport_);
  const int w = device_->width(), h = device_->height();
  // The far corner is inclusive, hence the minus one: on a device 200 wide, fractions 0 to 0.5
  // give columns 0 to 99, and a neighbour from 0.5 starts at 100 with no gap or overlap.
  return {scaled(f.lowerLeft.x, w), scaled(f.lowerLeft.y, h), scaled(f.upperRight.x, w) - 1,
          scaled(f.upperRight.y, h) - 1};
}

void GraphicsView::setView(const NyGePoint3d& position, const NyGePoint3d& target,
                           const NyGeVector3d& upVector, double fieldWidth, double fieldHeight,
                           Projection projection) {
  camera_.position = position;
  camera_.target = target;
  camera_.up = upVector;
  camera_.fieldWidth = fieldWidth;
  camera_.fieldHeight = fieldHeight;
  camera_.perspective = projection == kPerspective;
  // Clears a value left by an earlier camera, so it does not stay beside the new field size.
  camera_.lensLength = 0;
}

bool GraphicsView::setViewFromViewport(const NyDbObjectId& viewportId) {
  // The id is replaced only when a camera was found for it.
  if (!cameraOfViewportId(viewportId, camera_)) return false;
  viewportId_ = viewportId;
  return true;
}

Render::ViewParameters GraphicsView::frameParameters() const {
  const NyGsDCRect frame = viewportPixels();
  return camera_.parameters(int(frame.width()), int(frame.height()));
}

void GraphicsView::setVisualStyle(const NyGiVisualStyle& visualStyle) {
  visualStyleType_ = visualStyle.type();
}

DrawingSceneRequest GraphicsView::sceneRequest(bool shadows) const {
  return {drawables_, viewportId_, frameParameters(), shadows, ownBackground_};
}

bool GraphicsView::add(NyDbObject* drawable, NyGsModel* /*model*/) {
  if (drawable == nullptr || !drawable->isDatabaseResident()) return false;
  const NyDbObjectId id = drawable->objectId();
  // All drawables must come from one database. The first in the list decides which; once the list
  // is empty, another database can be used.
  if (!drawables_.empty() && drawables_.front().databaseSerial() != id.databaseSerial()) return false;
  if (std::find(drawables_.begin(), drawables_.end(), id) != drawables_.end()) return false;
  drawables_.push_back(id);
  return true;
}

bool GraphicsView::erase(NyDbObject* drawable) {
  if (drawable == nullptr) return false;
  return std::erase(drawables_, drawable->objectId()) > 0;
}

bool GraphicsView::isRendering() const {
  return engine_ != nullptr && engine_->outcome() == kRenderRunning;
}

bool GraphicsView::renderToImage(Rivo::Image* image, NyDbObject* settings, NyGsRenderProgressMonitor* monitor,
                                 const NyGsDCRect& rect) {
  const NyGsDCRect viewport = viewportPixels();
  // The region is counted within the view, not the device: a viewport with columns 100 to 299
  // gives a frame with columns 0 to 199.
  const NyGsDCRect frame{0, 0, int(viewport.width()) - 1, int(viewport.height()) - 1};
  if (monitor == nullptr || !isImage32(image) || !inside(rect, frame)) return false;
  // The sizes must match exactly, because the target below addresses the image's own rows with no
  // offset or scaling.
  if (image->size().width != rect.width() || image->size().height != rect.height()) return false;
  // One engine serves the view, so a second render is refused while the first is running.
  if (isRendering()) return false;

  Render::RenderRequest request;
  request.view = frameParameters();
  request.scene = buildDrawingScene(sceneRequest(true));
  // Problems with the scene are printed but do not stop the render.
  for (const std::wstring& problem : request.scene.problems) nyutPrintf(L"Render: %s.\n", problem.c_str());
  request.region = Render::PixelRect{rect.x0, rect.y0, rect.x1, rect.y1};
  request.settings = renderSettingsOf(settings);
  // The engine gets a raw pointer to the image's rows, so the image and its buffer must stay in
  // place until the render has ended.
  request.target = {image->row(0), image->size().width, image->size().height,
                    std::ptrdiff_t(image->stride())};
  // Made at the first render and kept for later ones.
  if (engine_ == nullptr) engine_ = makeRenderEngine();
  // True only if the render is under way when start() returns; any other outcome gives false.
  return engine_->start(std::move(request), *monitor) == kRenderRunning;
}

void GraphicsView::stopRender() {
  if (engine_ == nullptr) return;
  // The request comes first, so that the wait is for the engine to stop and not for the whole
  // picture.
  engine_->requestStop();
  engine_->wait();
}

Render::RenderImage GraphicsView::shadedPicture() const {
  return shadedDraw(sceneRequest(false));
}

bool GraphicsView::getSnapShot(Rivo::Image* image, const NyGsDCPoint& offset) {
  if (!isImage32(image)) return false;
  const Render::RenderImage picture = shadedPicture();
  if (picture.empty()) return false;
  // The offset counts from the top here, whereas the device's snapshot counts it from the bottom.
  copyTopDown(picture, *image, offset.x, offset.y);
  return true;
}

}  // namespace Korb::Gs
