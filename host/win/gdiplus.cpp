#include "hostapi/win/gdiplus.h"

#include <cstring>
#include <new>

namespace Gdiplus {
namespace {

constexpr int kBytesPerPixel = 4;
// As the GDI bitmaps: at most this many pixels on a side.
constexpr int kMaxSide = 32768;

bool inside(const Rect& rect, int width, int height) {
  return rect.X >= 0 && rect.Y >= 0 && rect.Width > 0 && rect.Height > 0 && rect.X <= width - rect.Width &&
         rect.Y <= height - rect.Height;
}

}  // namespace

Bitmap::Bitmap(int width, int height, PixelFormat format) : format_(format) {
  if (format != PixelFormat32bppRGB || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    status_ = InvalidParameter;
    return;
  }
  try {
    pixels_.assign(size_t(width) * size_t(height) * kBytesPerPixel, 0);
  } catch (const std::bad_alloc&) {
    status_ = OutOfMemory;
    return;
  }
  width_ = width;
  height_ = height;
}

Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data) {
  if (status_ != Ok) return status_;
  if (locked_) return WrongState;
  const Rect area = rect != nullptr ? *rect : Rect{0, 0, width_, height_};
  const bool readsOrWrites = (flags & (ImageLockModeRead | ImageLockModeWrite)) != 0;
  if (data == nullptr || format != format_ || !readsOrWrites || (flags & ImageLockModeUserInputBuf) != 0 ||
      !inside(area, width_, height_)) {
    return InvalidParameter;
  }
  const int stride = width_ * kBytesPerPixel;
  data->Width = UINT(area.Width);
  data->Height = UINT(area.Height);
  data->Stride = stride;
  data->PixelFormat = format_;
  data->Scan0 = pixels_.data() + size_t(area.Y) * size_t(stride) + size_t(area.X) * kBytesPerPixel;
  data->Reserved = 0;
  locked_ = true;
  lockedScan0_ = data->Scan0;
  return Ok;
}

Status Bitmap::UnlockBits(BitmapData* data) {
  if (status_ != Ok) return status_;
  if (!locked_) return WrongState;
  if (data == nullptr || data->Scan0 != lockedScan0_) return InvalidParameter;
  locked_ = false;
  lockedScan0_ = nullptr;
  return Ok;
}

Status Bitmap::GetHBITMAP(const Color& /*background*/, HBITMAP* bitmap) {
  if (bitmap == nullptr) return InvalidParameter;
  *bitmap = nullptr;
  if (status_ != Ok) return status_;
  if (locked_) return WrongState;
  BITMAPINFO info{};
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;  // top line first, as the bitmap keeps its rows
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP made = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (made == nullptr || bits == nullptr) return OutOfMemory;
  auto* out = static_cast<std::uint8_t*>(bits);
  // An RGB bitmap has no alpha: its GDI copy is opaque.
  for (size_t at = 0; at < pixels_.size(); at += kBytesPerPixel) {
    std::uint32_t pixel;
    std::memcpy(&pixel, pixels_.data() + at, kBytesPerPixel);
    pixel |= 0xFF000000u;
    std::memcpy(out + at, &pixel, kBytesPerPixel);
  }
  *bitmap = made;
  return Ok;
}

}  // namespace Gdiplus
