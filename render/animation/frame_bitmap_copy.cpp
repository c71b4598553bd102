#include "render/animation/frame_bitmap_copy.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "hostapi/img/rivo_image.h"
#include "hostapi/video/video_generator.h"
#include "hostapi/win/gdiplus.h"

namespace {

constexpr int kBytesPerPixel = 4;

// Red and blue of the pixels in a word exchanged, the fourth byte of each made opaque.
template <typename Word>
constexpr Word swapRedBlueOpaque(Word pixels) {
  constexpr Word kBlue = Word(0x000000FF000000FFull);
  constexpr Word kGreen = Word(0x0000FF000000FF00ull);
  constexpr Word kOpaque = Word(0xFF000000FF000000ull);
  return (pixels & kGreen) | ((pixels >> 16) & kBlue) | ((pixels & kBlue) << 16) | kOpaque;
}

// One row, two pixels a word.
void copyRow(const std::uint8_t* __restrict source, std::uint8_t* __restrict target, int width) {
  int x = 0;
  for (; x + 1 < width; x += 2) {
    std::uint64_t pair;
    std::memcpy(&pair, source + std::size_t(x) * kBytesPerPixel, sizeof pair);
    pair = swapRedBlueOpaque(pair);
    std::memcpy(target + std::size_t(x) * kBytesPerPixel, &pair, sizeof pair);
  }
  if (x < width) {
    std::uint32_t pixel;
    std::memcpy(&pixel, source + std::size_t(x) * kBytesPerPixel, sizeof pixel);
    pixel = swapRedBlueOpaque(pixel);
    std::memcpy(target + std::size_t(x) * kBytesPerPixel, &pixel, sizeof pixel);
  }
}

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
    copyRow(source, target, size.width);
  }
  bitmap.UnlockBits(&data);
  return true;
}
