/*
 * Composes the pictures of several views into one device picture and ties views and devices to the
 * life of their kernel. The kernel makes a view, and a device then takes it by plain pointer and
 * sets the view's pointer back; erasing clears both sides together. A snapshot fills the device's
 * size with the background colour, draws the views in the order they were added and copies the
 * result into the caller's image.
 */
#include "host/gs/graphics_kernel_impl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/gs/drawing_scene.h"
#include "host/gs/graphics_view.h"
#include "host/gs/picture_copy.h"

namespace Korb::Gs {
namespace {

uint8_t byteOf(float channel) {
  return uint8_t(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

void fill(Render::RenderImage& picture, Render::Rgb colour) {
  picture.fill({byteOf(colour.b), byteOf(colour.g), byteOf(colour.r), 255});
}

// Places a view's picture (rows from the top) over its rectangle of the device picture.
void place(Render::RenderImage& device, const Render::RenderImage& view, const NyGsDCRect& rect) {
  for (int row = 0; row < view.height(); ++row) {
    // Rectangles count y from the bottom, pictures store rows from the top. On a device 100 high,
    // a view with y1 = 49 has its row 0 placed on device row 50.
    const int64_t y = int64_t(device.height()) - 1 - (int64_t(rect.y1) - row);
    if (y < 0 || y >= device.height()) continue;
    // Clips the columns to the device: x0 = -10 starts the copy at view column 10, and x0 = 90 on
    // a device 100 wide stops it after 10 columns.
    const int64_t firstX = std::max<int64_t>(0, -int64_t(rect.x0));
    const int64_t lastX = std::min<int64_t>(view.width(), int64_t(device.width()) - rect.x0);
    if (firstX >= lastX) continue;
    std::memcpy(device.row(int(y)) + (rect.x0 + firstX) * 4, view.row(row) + firstX * 4,
                size_t(lastX - firstX) * 4);
  }
}

}  // namespace

OffScreenDevice::~OffScreenDevice() {
  eraseAll();
}

void OffScreenDevice::setLogicalPalette(const PALETTEENTRY* entries, int count) {
  constexpr int kPaletteSize = 256;
  palette_.clear();
  if (entries == nullptr) return;
  palette_.assign(entries, entries + std::clamp(count, 0, kPaletteSize));
}

void OffScreenDevice::onSize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
}

// Accepts only a view made by this device's own kernel and held by no device, so a view must be
// erased from its old device before it can move.
bool OffScreenDevice::add(NyGsView* view) {
  auto* kernel = dynamic_cast<GraphicsKernel*>(&kernel_);
  GraphicsView* own = kernel != nullptr ? kernel->findView(view) : nullptr;
  if (own == nullptr || own->device() != nullptr) return false;
  own->attachTo(this);
  views_.push_back(own);
  return true;
}

bool OffScreenDevice::erase(NyGsView* view) {
  const auto it = std::find(views_.begin(), views_.end(), view);
  if (it == views_.end()) return false;
  (*it)->attachTo(nullptr);
  views_.erase(it);
  return true;
}

void OffScreenDevice::eraseAll() {
  for (GraphicsView* view : views_) view->attachTo(nullptr);
  views_.clear();
}

bool OffScreenDevice::getSnapShot(Rivo::Image* image, const NyGsDCPoint& offset) {
  if (!isImage32(image) || width_ <= 0 || height_ <= 0) return false;
  Render::RenderImage picture(width_, height_);
  if (picture.empty()) return false;
  fill(picture, kDrawingViewColour);
  for (GraphicsView* view : views_) {
    const NyGsDCRect rect = view->viewportPixels();
    // An empty rectangle is skipped before the cost of a shaded draw.
    if (!rect.isEmpty()) place(picture, view->shadedPicture(), rect);
  }
  copyBottomUp(picture, *image, offset.x, offset.y);
  return true;
}

GraphicsKernel::GraphicsKernel(const NyGsKernelDescriptor& descriptor) : descriptor_(descriptor) {}

GraphicsKernel::~GraphicsKernel() {
  // A view erases itself from its device as it is destroyed, so the devices must still exist here.
  views_.clear();
  devices_.clear();
}

NyGsView* GraphicsKernel::createView() {
  views_.push_back(std::make_unique<GraphicsView>(*this));
  return views_.back().get();
}

void GraphicsKernel::deleteView(NyGsView* view) {
  const auto it =
      std::find_if(views_.begin(), views_.end(), [&](const auto& own) { return own.get() == view; });
  if (it != views_.end()) views_.erase(it);
}

// The pointer is only compared, not followed, so null or a view of another kernel simply gives
// null.
GraphicsView* GraphicsKernel::findView(const NyGsView* view) const {
  const auto it =
      std::find_if(views_.begin(), views_.end(), [&](const auto& own) { return own.get() == view; });
  return it != views_.end() ? it->get() : nullptr;
}

NyGsDevice* GraphicsKernel::createDevice() {
  devices_.push_back(std::make_unique<OffScreenDevice>(*this));
  return devices_.back().get();
}

}  // namespace Korb::Gs
