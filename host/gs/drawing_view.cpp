/*
 * Keeps one window-sized picture in memory and answers the global nygs functions from it. They
 * share a single state: the window size, the picture, the mark that it shows a render, and the 3D
 * view. Displaying an image and taking a screen shot both fetch the picture through
 * currentPicture, which draws model space anew unless the mark is set and the size still fits.
 * Pixels copied in therefore last only while the viewport is marked as rendered. Requests to
 * repaint the window draw nothing and are only recorded as events.
 */
#include "host/gs/drawing_view.h"

#include <algorithm>
#include <cstring>

#include "host/gs/display_size.h"
#include "host/gs/graphics_kernel_impl.h"
#include "host/gs/graphics_manager.h"
#include "host/gs/graphics_view.h"
#include "host/gs/raycast/render_image.h"
#include "host/gs/shaded_draw.h"
#include "host/gs/view_camera.h"
#include "host/testkit/event_log.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/viewport_display.h"

namespace Korb::Gs {
namespace {

// The lowest viewport number accepted, and the one that stands for the first entry of a layout's
// viewport list.
constexpr int kModelViewport = 2;

// The window and its one model-space viewport: what it shows, whether that is a render, and the
// current 3D view when one was asked for.
struct DrawingViewState {
  int width = kDefaultDrawingViewWidth;
  int height = kDefaultDrawingViewHeight;
  Render::RenderImage picture;
  // Set by nygsSetViewportRendered alone; copying an image into the picture does not set it.
  bool rendered = false;
  std::unique_ptr<GraphicsKernel> viewKernel;
  // Points to a view made by viewKernel, so it must not be used after the kernel is gone.
  NyGsView* currentView = nullptr;
  // Zero or less in either direction means the picture's own size there.
  int screenShotWidth = 0;
  int screenShotHeight = 0;
};

DrawingViewState& state() {
  static DrawingViewState instance;
  return instance;
}

// The host's working database takes precedence over the current document's. The result is null
// when there is neither, so callers have to test it.
NyDbDatabase* workingDrawing() {
  if (NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase()) return working;
  NyApDocument* document = curDoc();
  return document != nullptr ? document->database() : nullptr;
}

// The order of the four numbers is the caller's: an invalidated area is given by its edges, a
// displayed image by left, top, width and height.
std::wstring rectText(int a, int b, int c, int d) {
  return std::to_wstring(a) + L"," + std::to_wstring(b) + L"," + std::to_wstring(c) + L"," +
         std::to_wstring(d);
}

// The viewport's camera over the whole window, or false when there is no such viewport.
bool viewportParameters(int viewportNumber, Render::ViewParameters& view) {
  ViewCamera camera;
  if (!cameraOfViewportId(nygsViewportId(viewportNumber), camera)) return false;
  view = camera.parameters(state().width, state().height);
  return true;
}

// The shaded draw of model space through the viewport, as the window shows it.
Render::RenderImage shadedViewport(int viewportNumber) {
  Render::ViewParameters view;
  NyDbDatabase* drawing = workingDrawing();
  // An empty picture stands for a missing drawing or viewport, which callers detect with empty().
  if (drawing == nullptr || !viewportParameters(viewportNumber, view)) return {};
  // The false leaves out shadows, and the empty last value leaves the viewport its own background.
  return shadedDraw({{drawing->modelSpaceId()}, nygsViewportId(viewportNumber), view, false, {}});
}

// The picture is drawn anew unless it shows a render of the window's present size.
Render::RenderImage& currentPicture(int viewportNumber) {
  // A render of 800 x 600 is given up once the window measures 1024 x 768. The reference returned
  // is to the shared picture itself, so what a caller writes there is what the next screen shot
  // shows, provided the viewport is marked as rendered.
  DrawingViewState& s = state();
  const bool sized = s.picture.width() == s.width && s.picture.height() == s.height;
  if (!s.rendered || !sized) s.picture = shadedViewport(viewportNumber);
  return s.picture;
}

// Holds a copy of the pixels, so a shot stays as it was when the window's picture is drawn anew
// later.
class PictureScreenShot final : public NyGsScreenShot {
 public:
  // The picture cut or widened to the size given.
  PictureScreenShot(const Render::RenderImage& picture, int width, int height) : picture_(width, height) {
    if (picture_.empty()) return;
    // Only the part common to both sizes is copied, at 4 bytes a pixel. A shot 100 wide of a
    // picture 80 wide copies 320 bytes a row and leaves the last 20 columns as the new image has
    // them. Rows are matched from row 0, so cutting takes away the far rows and columns.
    const size_t rowBytes = size_t(std::min(width, picture.width())) * 4;
    for (int y = 0; y < std::min(height, picture.height()); ++y) {
      std::memcpy(picture_.row(y), picture.row(y), rowBytes);
    }
  }
  int width() const override { return picture_.width(); }
  int rowCount() const override { return picture_.height(); }
  const unsigned char* row(int index) const override {
    return index >= 0 && index < picture_.height() ? picture_.row(index) : nullptr;
  }

 private:
  Render::RenderImage picture_;
};

}  // namespace

void setDrawingViewClientSize(int width, int height) {
  // Sizes of zero or less become 1, so the window never has an empty side.
  state().width = std::max(width, 1);
  state().height = std::max(height, 1);
}

void setScreenShotSize(int width, int height) {
  state().screenShotWidth = width;
  state().screenShotHeight = height;
}

void resetGraphicsSystem() {
  DrawingViewState& s = state();
  // The pointer is cleared together with the kernel that owns the view; otherwise
  // nygsGetCurrentGsView would go on returning a view that no longer exists.
  s.currentView = nullptr;
  s.viewKernel.reset();
  s.picture = {};
  s.rendered = false;
  s.screenShotWidth = 0;
  s.screenShotHeight = 0;
  s.width = kDefaultDrawingViewWidth;
  s.height = kDefaultDrawingViewHeight;
  GraphicsManager::instance().releaseAll();
  setDisplaySize(kDefaultDisplayWidth, kDefaultDisplayHeight);
}

}  // namespace Korb::Gs

using Korb::Gs::state;

// Right and bottom lie one past the last pixel: a window of 800 x 600 gives 0, 0, 800, 600.
// nygsGetViewportInfo names the last pixels instead, 799 and 599, and counts upwards from the
// bottom.
void nygsGetDrawingViewClientRect(int& left, int& top, int& right, int& bottom) {
  left = 0;
  top = 0;
  right = state().width;
  bottom = state().height;
}

void nygsInvalidateDrawingView(int left, int top, int right, int bottom, bool erase) {
  Korb::Testkit::recordEvent(L"gs.invalidateDrawingView:" + Korb::Gs::rectText(left, top, right, bottom) +
                             (erase ? L":erase" : L""));
}

void nygsUpdateDrawingView() {
  Korb::Testkit::recordEvent(L"gs.updateDrawingView");
}

// Model space (TILEMODE 1) has the one viewport 2; a layout numbers its viewport entities from 2.
NyDbObjectId nygsViewportId(int viewportNumber) {
  NyDbDatabase* drawing = Korb::Gs::workingDrawing();
  if (drawing == nullptr || viewportNumber < Korb::Gs::kModelViewport) return {};
  NyVariableValue tileMode;
  // Model space is assumed when TILEMODE cannot be read or is not a short; only a short of 0 leads
  // to the layout's viewports.
  const bool model = nyedGetVarValue(L"TILEMODE", tileMode) != RTNORM ||
                     !std::holds_alternative<short>(tileMode) || std::get<short>(tileMode) != 0;
  if (model)
    return viewportNumber == Korb::Gs::kModelViewport ? drawing->currentViewportTableRecordId()
                                                      : NyDbObjectId();
  const std::vector<NyDbObjectId> viewports = nydbLayoutViewports(drawing);
  // Viewport 2 is entry 0 and viewport 4 is entry 2. Numbers below 2 were turned away above, so
  // the difference cannot be negative and wrap round to a huge index. Numbers past the end give a
  // null id.
  const std::size_t index = static_cast<std::size_t>(viewportNumber - Korb::Gs::kModelViewport);
  return index < viewports.size() ? viewports[index] : NyDbObjectId();
}

bool nygsGetViewportInfo(int viewportNumber, int& left, int& bottom, int& right, int& top) {
  if (nygsViewportId(viewportNumber).isNull()) return false;
  left = 0;
  bottom = 0;
  right = state().width - 1;
  top = state().height - 1;
  return true;
}

bool nygsWorldToWindowPixel(int viewportNumber, const NyGePoint3d& point, NyGePoint2d& pixel) {
  Korb::Render::ViewParameters view;
  if (!Korb::Gs::viewportParameters(viewportNumber, view)) return false;
  const std::optional<Korb::Render::Camera> camera = Korb::Render::Camera::create(view, {}, 0);
  double x = 0, y = 0;
  if (!camera || !camera->project({point.x, point.y, point.z}, x, y)) return false;
  // The camera counts rows down from the top and window pixels count up from the bottom, so in a
  // window 600 high a camera y of 20 becomes 580.
  pixel = {x, state().height - y};
  return true;
}

// A pixel stands for a whole ray, so the point returned is where that ray meets the plane through
// the view's target, at right angles to the view direction. It undoes nygsWorldToWindowPixel only
// for points on that plane.
bool nygsWindowPixelToWorld(int viewportNumber, const NyGePoint2d& pixel, NyGePoint3d& point) {
  Korb::Render::ViewParameters view;
  if (!Korb::Gs::viewportParameters(viewportNumber, view)) return false;
  const std::optional<Korb::Render::Camera> camera = Korb::Render::Camera::create(view, {}, 0);
  if (!camera) return false;
  const Korb::Render::Ray ray =
      camera->ray(static_cast<float>(pixel.x), static_cast<float>(state().height - pixel.y));
  const Korb::Render::Vec3d origin{ray.origin.x, ray.origin.y, ray.origin.z};
  const Korb::Render::Vec3d direction{ray.direction.x, ray.direction.y, ray.direction.z};
  const double along = Korb::Render::dot(direction, view.viewDirection);
  // A ray parallel to the plane never meets it, and the division below would be by zero.
  if (along == 0) return false;
  // With the origin at (0, 0, 10), direction (0, 0, -1), target (0, 0, 0) and view direction (0,
  // 0, 1), this is -10 / -1 = 10, which lands on the target. The length of the view direction
  // cancels out, so it need not be 1.
  const double t = Korb::Render::dot(view.target - origin, view.viewDirection) / along;
  point = {origin.x + direction.x * t, origin.y + direction.y * t, origin.z + direction.z * t};
  return true;
}

bool nygsDisplayRenderImage(int viewportNumber, int width, int height, const unsigned char* pixels, int left,
                            int top, int mode) {
  if (pixels == nullptr || width <= 0 || height <= 0 || nygsViewportId(viewportNumber).isNull()) return false;
  Korb::Testkit::recordEvent(L"gs.displayRenderImage:" + std::to_wstring(viewportNumber) + L":" +
                             Korb::Gs::rectText(left, top, width, height) + L":mode" + std::to_wstring(mode));
  // Without the rendered mark this draws the picture anew on each call, so an image delivered in
  // several pieces keeps the earlier ones only if the viewport was marked first.
  Korb::Render::RenderImage& picture = Korb::Gs::currentPicture(viewportNumber);
  if (picture.empty()) return false;
  // Cuts the image to the picture's width. An image 100 wide at left -10 over a picture 80 wide
  // gives columns 10 to 90, which fill picture columns 0 to 79. The 64-bit arithmetic keeps
  // extreme positions from overflowing.
  const int64_t firstX = std::max<int64_t>(0, -int64_t(left));
  const int64_t lastX = std::min<int64_t>(width, int64_t(picture.width()) - left);
  for (int row = 0; row < height && firstX < lastX; ++row) {
    // The top counts upwards from the bottom of the window, while picture rows run downwards. With
    // a picture 600 high and top 599, image row 0 goes to picture row 0 and row 1 to row 1. Rows
    // that fall outside are skipped one by one.
    const int64_t y = int64_t(picture.height()) - 1 - (int64_t(top) - row);
    if (y < 0 || y >= picture.height()) continue;
    std::memcpy(picture.row(int(y)) + (left + firstX) * 4, pixels + (int64_t(row) * width + firstX) * 4,
                size_t(lastX - firstX) * 4);
  }
  // Also reached when the image lies wholly outside the picture and nothing was copied.
  return true;
}

// Other viewport numbers are ignored. Taking the mark away leaves the pixels in place until the
// next use of the picture draws over them.
void nygsSetViewportRendered(int viewportNumber, bool rendered) {
  if (viewportNumber == Korb::Gs::kModelViewport) state().rendered = rendered;
}

bool nygsIsViewportRendered(int viewportNumber) {
  return viewportNumber == Korb::Gs::kModelViewport && state().rendered;
}

void nygsRedrawShortTermGraphics(int viewportNumber, int left, int bottom, int right, int top) {
  Korb::Testkit::recordEvent(L"gs.redrawShortTermGraphics:" + std::to_wstring(viewportNumber) + L":" +
                             Korb::Gs::rectText(left, bottom, right, top));
}

void nygsRemoveTemporaryGraphics(int viewportNumber) {
  Korb::Testkit::recordEvent(L"gs.removeTemporaryGraphics:" + std::to_wstring(viewportNumber));
}

// The view belongs to the shared state, so callers must not delete it, and it ends with
// resetGraphicsSystem. When none exists yet and createIfNone is false, the result is null.
NyGsView* nygsGetCurrentGsView(int viewportNumber, bool createIfNone) {
  Korb::Gs::DrawingViewState& s = state();
  NyDbDatabase* drawing = Korb::Gs::workingDrawing();
  const NyDbObjectId viewportId = nygsViewportId(viewportNumber);
  if (drawing == nullptr || viewportId.isNull()) return nullptr;
  if (s.currentView != nullptr || !createIfNone) return s.currentView;
  s.viewKernel = std::make_unique<Korb::Gs::GraphicsKernel>(NyGsKernelDescriptor::k3DDrawing);
  NyGsView* view = s.viewKernel->createView();
  view->setViewFromViewport(viewportId);
  view->setViewport(NyGsDCRect{0, 0, s.width - 1, s.height - 1});
  NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(drawing->modelSpaceId(), NyDb::kForRead);
  // If model space does not open, the view is still kept and returned, only with nothing in it.
  if (modelSpace.openStatus() == Korb::eOk) view->add(modelSpace.object(), s.viewKernel->model());
  s.currentView = view;
  return view;
}

std::unique_ptr<NyGsScreenShot> nygsGetScreenShot(int viewportNumber) {
  if (nygsViewportId(viewportNumber).isNull()) return nullptr;
  const Korb::Render::RenderImage& picture = Korb::Gs::currentPicture(viewportNumber);
  if (picture.empty()) return nullptr;
  const Korb::Gs::DrawingViewState& s = state();
  // Each side falls back by itself: a set size of 400 x 0 with a picture of 800 x 600 gives a shot
  // of 400 x 600.
  const int width = s.screenShotWidth > 0 ? s.screenShotWidth : picture.width();
  const int height = s.screenShotHeight > 0 ? s.screenShotHeight : picture.height();
  return std::make_unique<Korb::Gs::PictureScreenShot>(picture, width, height);
}
