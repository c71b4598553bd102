/*
 * Copies the pixels of a bitmap, found by its handle, into an image's own buffer, and keeps images
 * in a list reached by checked index. Loading makes each pixel opaque, so a later conversion
 * between the two 32-bit formats only has to change the format tag.
 */
#include "hostapi/tc/tc_image.h"

#include <cstring>

#include "host/win/gdi_bitmap_object.h"

bool NyTcImage::Load(HBITMAP handle) {
  const HBITMAP__* bitmap = Korb::findBitmap(handle);
  if (bitmap == nullptr) return false;
  const std::size_t row = std::size_t(bitmap->width) * 4;
  // Rows are packed without gaps at four bytes a pixel: a 3 by 2 bitmap needs rows of 12 bytes, 24
  // in all.
  pixels_.resize(row * std::size_t(bitmap->height));
  for (int y = 0; y < bitmap->height; ++y) {
    std::uint8_t* out = pixels_.data() + row * std::size_t(y);
    std::memcpy(out, bitmap->line(y), row);
    // The fourth byte of each pixel, at offsets 3, 7, 11 and so on, is its alpha.
    for (std::size_t x = 3; x < row; x += 4) out[x] = 0xFF;
  }
  width_ = bitmap->width;
  height_ = bitmap->height;
  format_ = kFormat32bppRgb;
  return true;
}

bool NyTcImage::ConvertTo(int format, int /*flags*/) {
  if (IsNull() || (format != kFormat32bppRgb && format != kFormat32bppArgb)) return false;
  // The pixels are opaque already: both formats keep the same bytes.
  format_ = format;
  return true;
}

const NyTcImage* NyTcImageList::GetImage(int index) const {
  // The pointer leads into the list itself, so a later change to the list can make it invalid.
  return index >= 0 && index < GetImageCount() ? &images_[std::size_t(index)] : nullptr;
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
