// Tool pictures and their lists.
#include "hostapi/tc/tool_catalog.h"

// Asks GetDIBits twice: without a buffer it fills in the header alone, then it copies the pixels.
// The members are set last, so a failure leaves the earlier picture whole. Bitmaps that are not
// 32-bit are refused.
bool NyTcImage::Load(HBITMAP bitmap) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  if (bitmap == nullptr || GetDIBits(nullptr, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS) == 0 ||
      info.bmiHeader.biBitCount != 32)
    return false;
  const int width = info.bmiHeader.biWidth;
  // A negative height marks a bitmap stored top row first; the size needed is its absolute value.
  const int height = info.bmiHeader.biHeight < 0 ? -info.bmiHeader.biHeight : info.bmiHeader.biHeight;
  std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
  info.bmiHeader.biHeight = -height;  // top row first
  // Fewer rows than asked for count as a failure.
  if (GetDIBits(nullptr, bitmap, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS) != height)
    return false;
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  return true;
}

// The pixels stay as they are; the result only tells whether there is a picture.
int NyTcImage::ConvertTo(int /*format*/, int /*option*/) {
  return width_ > 0 ? 1 : 0;
}

const NyTcImage* NyTcImageList::GetImage(int index) const {
  return index >= 0 && index < GetImageCount() ? &images_[std::size_t(index)] : nullptr;
}

const NyTcImage* NyTcImageList::GetImageOfSize(int size) const {
  for (const NyTcImage& image : images_) {
    // Only the width is compared, and the first match wins.
    if (image.GetWidth() == size) return &image;
  }
  return nullptr;
}

bool NyTcImageList::SetImage(int index, const NyTcImage& image) {
  if (index < 0 || index >= GetImageCount()) return false;
  images_[std::size_t(index)] = image;
  return true;
}

int NyTcImageList::AddImage(const NyTcImage& image) {
  images_.push_back(image);
  return GetImageCount() - 1;
}

bool NyTcImage::SetPixels(int width, int height, std::vector<std::uint8_t> bgra) {
  // The buffer must fit exactly, so 32 by 32 takes 4096 bytes; otherwise the earlier picture
  // stays.
  if (width <= 0 || height <= 0 || bgra.size() != std::size_t(width) * std::size_t(height) * 4) return false;
  width_ = width;
  height_ = height;
  pixels_ = std::move(bgra);
  return true;
}
