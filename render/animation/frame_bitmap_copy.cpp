/*
 * Transfers a drawn image to a GDI+ bitmap one row at a time, reordering the colour bytes on the
 * way. flipsRows decides the row order that copyIntoBitmap takes as its flip argument, and copyRow
 * does the pixel work while the bitmap is locked.
 */
#include "render/animation/frame_bitmap_copy.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "hostapi/img/rivo_image.h"
#include "hostapi/video/video_generator.h"
#include "hostapi/win/gdiplus.h"

namespace {

constexpr int kBytesPerPixel = 4;

using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

// Red and blue of each pixel exchanged, the fourth byte made opaque: a pixel a lane, so that one
// pass of a few vector instructions covers four pixels.
template <typename Pixels>
constexpr Pixels swapRedBlueOpaque(Pixels pixels) {
  // For example 0x00112233 becomes 0xFF332211: green stays put, the outer two colours change
  // places and the top byte is filled.
  constexpr std::uint32_t kBlue = 0x000000FFu;
  constexpr std::uint32_t kGreen = 0x0000FF00u;
  constexpr std::uint32_t kOpaque = 0xFF000000u;
  return (pixels & kGreen) | ((pixels >> 16) & kBlue) | ((pixels & kBlue) << 16) | kOpaque;
}

// The rows must not overlap. The memcpy calls avoid any alignment demand on either row. For a
// width of 7 the first loop handles 4 pixels and the second the remaining 3.
void copyRow(const std::uint8_t* __restrict source, std::uint8_t* __restrict target, int width) {
  const std::size_t bytes = std::size_t(width) * kBytesPerPixel;
  std::size_t at = 0;
  for (; at + sizeof(Pixels4) <= bytes; at += sizeof(Pixels4)) {
    Pixels4 pixels;
    std::memcpy(&pixels, source + at, sizeof pixels);
    pixels = swapRedBlueOpaque(pixels);
    std::memcpy(target + at, &pixels, sizeof pixels);
  }
  for (; at < bytes; at += kBytesPerPixel) {
    std::uint32_t pixel;
    std::memcpy(&pixel, source + at, sizeof pixel);
    pixel = swapRedBlueOpaque(pixel);
    std::memcpy(target + at, &pixel, sizeof pixel);
  }
}

}  // namespace

// Rows are flipped for a rendered MOV frame and for a shaded frame of another format; the other
// two combinations keep their order.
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
    // The stride can include padding and can be negative, so the row offset is computed as a
    // signed value.
    auto* target = static_cast<std::uint8_t*>(data.Scan0) + std::ptrdiff_t(row) * data.Stride;
    copyRow(source, target, size.width);
  }
  bitmap.UnlockBits(&data);
  return true;
}
