/*
 * Gives a bitmap's pixels as a pointer to the top line and a stride to the next, so that a caller
 * walks down the picture whatever its order in memory. A picture stored bottom-up simply gets a
 * negative stride.
 */
#include "host/videodll/bitmap_frame_reader.h"

namespace Korb::Video {

namespace {

constexpr WORD kBitsPerPixel = 32;
constexpr int kBytesPerPixel = 4;

FramePixels sectionPixels(const DIBSECTION& section) {
  auto* bits = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
  const int stride = section.dsBm.bmWidthBytes;
  if (section.dsBmih.biHeight > 0) {
    // Bottom-up: the top line is the last one in memory.
    return upsideDown(FramePixels{bits, stride}, section.dsBm.bmHeight);
  }
  return FramePixels{bits, stride};
}

}  // namespace

std::optional<FramePixels> BitmapFrameReader::read(HBITMAP bitmap, int width, int height) {
  DIBSECTION section{};
  const int described = GetObject(bitmap, sizeof(section), &section);
  if (described == 0 || section.dsBm.bmWidth != width || section.dsBm.bmHeight != height ||
      section.dsBm.bmBitsPixel != kBitsPerPixel) {
    return std::nullopt;
  }
  // GetObject fills a whole DIBSECTION only for a DIB section and just its BITMAP part for other
  // bitmaps, so the size it returns tells them apart.
  if (described == static_cast<int>(sizeof(DIBSECTION)) && section.dsBm.bmBits != nullptr) {
    return sectionPixels(section);
  }
  BITMAPINFO info{};
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top line first
  info.bmiHeader.biBitCount = kBitsPerPixel;
  // Lines of 32-bit pixels need no padding.
  const int stride = width * kBytesPerPixel;
  copy_.resize(static_cast<size_t>(stride) * static_cast<size_t>(height));
  if (GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(height), copy_.data(), &info, DIB_RGB_COLORS) !=
      height) {
    return std::nullopt;
  }
  return FramePixels{copy_.data(), stride};
}

FramePixels upsideDown(FramePixels picture, int height) {
  // With a stride of 400 and 3 lines, the top moves on by 800 and the stride becomes -400; turning
  // twice restores the first picture.
  return FramePixels{picture.top + static_cast<std::ptrdiff_t>(height - 1) * picture.stride, -picture.stride};
}

}  // namespace Korb::Video
