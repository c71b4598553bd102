/*
 * Creates 32-bit images and manages what their alpha means, behind two interfaces served by one
 * shared object. Images are built either on a caller's pixels or on freshly mapped zeroed pages,
 * and each buffer carries its own way of being released. Some calls are also recorded in the test
 * kit's event log, and the test kit can make getImageServices return null.
 */
#include "hostapi/img/image_services.h"

#include <sys/mman.h>

#include "host/testkit/event_log.h"
#include "host/testkit/failures.h"

namespace {

// munmap needs the length as well as the address, so the byte count is bound into the buffer's
// PixelRelease.
void unmapPixels(std::uint8_t* pixels, std::size_t bytes) {
  ::munmap(pixels, bytes);
}

// Pages mapped anew: the system hands them out zeroed on first touch, so no one clears them here.
Rivo::PixelBuffer freshZeroedPixels(std::size_t bytes) {
  void* pages = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // mmap reports failure as MAP_FAILED, which is not null, so it is turned into the null that
  // createZeroedImage tests for.
  if (pages == MAP_FAILED) {
    return nullptr;
  }
  return Rivo::PixelBuffer(static_cast<std::uint8_t*>(pages), Rivo::PixelRelease(unmapPixels, bytes));
}

class ImageServices final : public RyIntImgServices, public RyIntImgServices2 {
 public:
  // Takes over the caller's pixels without checking them; stride and size must describe that
  // buffer.
  std::unique_ptr<Rivo::Image> createImage(std::unique_ptr<std::uint8_t[]> pixels, int width, int height,
                                           std::size_t stride, bool alphaIsTransparency) override {
    auto image = std::make_unique<Rivo::Image>(std::move(pixels), Rivo::Size{width, height}, stride,
                                               Rivo::RgbModel(32));
    image->setAlphaIsTransparency(alphaIsTransparency);
    return image;
  }

  std::unique_ptr<Rivo::Image> createZeroedImage(int width, int height, bool alphaIsTransparency) override {
    // Must come before the sizes are widened to size_t, where a negative side would turn into a
    // huge number.
    if (width <= 0 || height <= 0) {
      return nullptr;
    }
    // Rows are packed without padding: 3 by 2 pixels give a stride of 12 and 24 bytes.
    const std::size_t stride = std::size_t(width) * 4;
    Rivo::PixelBuffer pixels = freshZeroedPixels(stride * std::size_t(height));
    if (pixels == nullptr) {
      return nullptr;
    }
    auto image = std::make_unique<Rivo::Image>(std::move(pixels), Rivo::Size{width, height}, stride,
                                               Rivo::RgbModel(32));
    image->setAlphaIsTransparency(alphaIsTransparency);
    return image;
  }

  // Switching transparency off also overwrites every alpha byte with 255, so switching it on again
  // does not bring the old alpha back. Switching it on changes only the flag.
  void setAlphaUsage(Rivo::Image& image, bool alphaIsTransparency) override {
    // Recorded before the checks, so the log shows the call even when no pixel is changed.
    Korb::Testkit::recordEvent(alphaIsTransparency ? L"img.setAlphaUsage:1" : L"img.setAlphaUsage:0");
    image.setAlphaIsTransparency(alphaIsTransparency);
    if (alphaIsTransparency || !image.isValid() || image.dataModel().bitsPerPixel() != 32) {
      return;
    }
    for (int y = 0; y < image.size().height; ++y) {
      std::uint8_t* row = image.row(y);
      for (int x = 0; x < image.size().width; ++x) {
        // Alpha is the last of a pixel's four bytes: for x 2 it is byte 11 of the row.
        row[4 * x + 3] = 255;
      }
    }
  }

  // The stand-in keeps nothing of an image beyond its pixels; the call is written down.
  void refreshImage(Rivo::Image& /*image*/) override { Korb::Testkit::recordEvent(L"img.refreshImage"); }

  void releaseImage(std::unique_ptr<Rivo::Image> image) override { image.reset(); }
};

// Both getters return this one object, created on first use; callers must not delete it.
ImageServices& services() {
  static ImageServices instance;
  return instance;
}

}  // namespace

// Can return null when the test kit asks for a failure, so callers have to check;
// getImageServices2 has no such switch.
RyIntImgServices* getImageServices() {
  if (Korb::Testkit::shouldFail(L"getImageServices")) {
    return nullptr;
  }
  return &services();
}

RyIntImgServices2* getImageServices2() {
  return &services();
}
