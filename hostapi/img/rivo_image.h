#pragma once
// The imaging toolkit's images and data models.
//
// Pixel layouts in memory, one row after another, row 0 at the top of the picture:
//   bitonal    1 bit per pixel, most significant bit first, 1 is white
//   gray 8     one byte of luminance
//   palette 8  one byte, an index into the model's 256-entry palette
//   RGB 16     little-endian 16-bit words x1r5g5b5 (red in bits 10-14, blue in bits 0-4)
//   RGB 24     bytes blue, green, red
//   RGB 32     bytes blue, green, red, alpha (the layout of a 32-bit device-independent bitmap)
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "hostapi/korb_api.h"

namespace Rivo {

struct Size {
  int width = 0;
  int height = 0;
};

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

using Palette = std::array<Rgb, 256>;

// What the bytes of a row mean. Kinds are numbered as the toolkit reports them.
class KORB_API DataModel {
 public:
  enum Kind { kGray = 0, kRgb = 1, kPalette = 2 };

  static DataModel bitonal();
  static DataModel gray8();
  static DataModel palette8(const Palette& palette);

  Kind kind() const { return kind_; }
  int bitsPerPixel() const { return bitsPerPixel_; }
  // The palette of a palette model, else none.
  const Palette* palette() const { return palette_.get(); }
  // Bytes of one tightly packed row of the given width.
  std::size_t rowBytes(int width) const;
  // Whether the kind and depth are one of the layouts above.
  bool isKnown() const;
  bool sameLayout(const DataModel& other) const;

 protected:
  DataModel(Kind kind, int bitsPerPixel, std::shared_ptr<const Palette> palette = nullptr)
      : kind_(kind), bitsPerPixel_(bitsPerPixel), palette_(std::move(palette)) {}

 private:
  Kind kind_;
  int bitsPerPixel_;
  std::shared_ptr<const Palette> palette_;
};

// An RGB model of 16, 24 or 32 bits per pixel.
class KORB_API RgbModel : public DataModel {
 public:
  explicit RgbModel(int bitsPerPixel) : DataModel(kRgb, bitsPerPixel) {}
};

class RowSource;

// How an image gives back its pixel memory: delete[] by default, or a release function of the
// services that made the memory some other way (with the size it was made with).
struct PixelRelease {
  PixelRelease() = default;
  PixelRelease(std::default_delete<std::uint8_t[]>) {}
  PixelRelease(void (*release)(std::uint8_t* pixels, std::size_t bytes), std::size_t bytes)
      : release_(release), bytes_(bytes) {}
  void operator()(std::uint8_t* pixels) const {
    if (release_ != nullptr) {
      release_(pixels, bytes_);
    } else {
      delete[] pixels;
    }
  }

 private:
  void (*release_)(std::uint8_t*, std::size_t) = nullptr;
  std::size_t bytes_ = 0;
};

using PixelBuffer = std::unique_ptr<std::uint8_t[], PixelRelease>;

// An image over a pixel buffer that it owns.
class KORB_API Image {
 public:
  Image(PixelBuffer pixels, Size size, std::size_t stride, DataModel model);
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // A valid image has a buffer, a positive size, a known model and rows long enough for its width.
  bool isValid() const;
  Size size() const { return size_; }
  std::size_t stride() const { return stride_; }
  const DataModel& dataModel() const { return model_; }
  std::uint8_t* row(int y) { return pixels_.get() + stride_ * static_cast<std::size_t>(y); }
  const std::uint8_t* row(int y) const { return pixels_.get() + stride_ * static_cast<std::size_t>(y); }

  // Whether the fourth byte of a 32-bit pixel is transparency (0 clear, 255 opaque) rather than padding.
  bool alphaIsTransparency() const { return alphaIsTransparency_; }
  void setAlphaIsTransparency(bool on) { alphaIsTransparency_ = on; }

  // The rows of the whole image from the top, or from the bottom.
  std::unique_ptr<RowSource> rowSource() const;
  std::unique_ptr<RowSource> bottomUpRowSource() const;

 private:
  PixelBuffer pixels_;
  Size size_;
  std::size_t stride_;
  DataModel model_;
  bool alphaIsTransparency_ = false;
};

}  // namespace Rivo
