#include "render/animation/frame_bitmap_copy.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "hostapi/img/rivo_image.h"
#include "hostapi/video/video_generator.h"
#include "hostapi/win/gdiplus.h"

namespace {
constexpr int kBytesPerPixel = 4;
}  // namespace

bool flipsRows(int videoFormat, bool rendered) {
  const bool mov = videoFormat == kVideoFormatMov;
  return mov == rendered;
}

bool copyIntoBitmap(const Rivo::Image& image, bool flip, Gdiplus::Bitmap& bitmap) {
  const Rivo::Size size = image.size();
  if (bitmap.GetWidth() != UINT(size.width) || bitmap.GetHeight() != UINT(size.height)) {
    return false;
  }
  const Gdiplus::Rect whole{0, 0, size.width, size.height};
  Gdiplus::BitmapData data;
  if (bitmap.LockBits(&whole, Gdiplus::ImageLockModeWrite, Gdiplus::PixelFormat32bppRGB, &data) !=
      Gdiplus::Ok) {
    return false;
  }
  for (int row = 0; row < size.height; ++row) {
    const std::uint8_t* source = image.row(flip ? size.height - 1 - row : row);
    auto* target = static_cast<std::uint8_t*>(data.Scan0) + std::ptrdiff_t(row) * data.Stride;
    for (int x = 0; x < size.width; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, source + std::size_t(x) * kBytesPerPixel, kBytesPerPixel);
      pixel = (pixel & 0x0000FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16) | 0xFF000000u;
      std::memcpy(target + std::size_t(x) * kBytesPerPixel, &pixel, kBytesPerPixel);
    }
  }
  bitmap.UnlockBits(&data);
  return true;
}
