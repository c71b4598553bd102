/*
 * Holds bitmaps as packed rows of four-byte pixels, top row first, fills them from image files or
 * GDI bitmaps, and hands them out through a lock or as a new GDI bitmap. A failed construction is
 * kept as a status, which locking and conversion return before touching pixels. The defined_ flag
 * tells whether the pixels have content yet; makeDefined clears them on first use if not. One lock
 * may be open at a time, and until UnlockBits succeeds GetHBITMAP answers WrongState.
 */
#include "hostapi/win/gdiplus.h"

#include <cstring>
#include <new>

#include "host/img/image_readers.h"
#include "host/win/gdi_bitmap_object.h"
#include "hostapi/win/file_system.h"

namespace Gdiplus {
namespace {

constexpr int kBytesPerPixel = 4;
// As the GDI bitmaps: at most this many pixels on a side.
constexpr int kMaxSide = 32768;

// Compares X with width - Width instead of adding X and Width, whose sum could overflow. Empty
// rectangles are refused.
bool inside(const Rect& rect, int width, int height) {
  return rect.X >= 0 && rect.Y >= 0 && rect.Width > 0 && rect.Height > 0 && rect.X <= width - rect.Width &&
         rect.Y <= height - rect.Height;
}

using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

// The pixels with their fourth byte made opaque, four at a time.
void copyOpaque(const std::uint8_t* __restrict source, std::uint8_t* __restrict target, std::size_t bytes) {
  constexpr Pixels4 kOpaque = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
  std::size_t at = 0;
  for (; at + sizeof(Pixels4) <= bytes; at += sizeof(Pixels4)) {
    Pixels4 pixels;
    // memcpy lets the vector be loaded and stored at addresses that are not 16-byte aligned.
    std::memcpy(&pixels, source + at, sizeof pixels);
    pixels |= kOpaque;
    std::memcpy(target + at, &pixels, sizeof pixels);
  }
  // Handles the one to three pixels left over: 5 pixels are 20 bytes, so one round of four and
  // then one here. The byte count must be a multiple of 4.
  for (; at < bytes; at += kBytesPerPixel) {
    std::uint32_t pixel;
    std::memcpy(&pixel, source + at, kBytesPerPixel);
    pixel |= 0xFF000000u;
    std::memcpy(target + at, &pixel, kBytesPerPixel);
  }
}

}  // namespace

Bitmap::Bitmap(int width, int height, PixelFormat format) : format_(format) {
  if ((format != PixelFormat32bppRGB && format != PixelFormat32bppARGB) || width <= 0 || height <= 0 ||
      width > kMaxSide || height > kMaxSide) {
    status_ = InvalidParameter;
    return;
  }
  // The factors are widened before multiplying: 32768 x 32768 x 4 is 4294967296, too large for an
  // int.
  bytes_ = size_t(width) * size_t(height) * kBytesPerPixel;
  pixels_.reset(new (std::nothrow) std::uint8_t[bytes_]());  // a new bitmap is transparent black
  if (pixels_ == nullptr) {
    status_ = OutOfMemory;
    return;
  }
  width_ = width;
  height_ = height;
}

// Failure is reported through a refused 0 by 0 bitmap, not through null, so the caller checks
// GetLastStatus. The caller owns the result either way.
Bitmap* Bitmap::FromFile(const wchar_t* fileName, BOOL /*useEmbeddedColorManagement*/) {
  Korb::Img::DecodedImage image;
  std::string error;
  if (fileName == nullptr || !Korb::Img::readImageByContent(Korb::nativePath(fileName), image, error)) {
    auto* refused = new Bitmap(0, 0, PixelFormat32bppRGB);
    return refused;
  }
  auto* bitmap = new Bitmap(image.width, image.height, PixelFormat32bppRGB);
  if (bitmap->GetLastStatus() != Ok) return bitmap;
  std::uint8_t* out = bitmap->pixels_.get();
  for (std::size_t at = 0; at < bitmap->bytes_; at += kBytesPerPixel) {
    // The reader delivers R, G, B, A and the bitmap stores B, G, R, so the outer two are swapped;
    // the file's alpha is replaced by opaque.
    out[at] = image.rgba[at + 2];
    out[at + 1] = image.rgba[at + 1];
    out[at + 2] = image.rgba[at];
    out[at + 3] = 0xFF;
  }
  // Without this mark the first makeDefined would clear the picture just copied.
  bitmap->defined_ = true;
  return bitmap;
}

Bitmap* Bitmap::FromHBITMAP(HBITMAP handle, HPALETTE__* /*palette*/) {
  const HBITMAP__* source = Korb::findBitmap(handle);
  if (source == nullptr) return new Bitmap(0, 0, PixelFormat32bppRGB);
  auto* bitmap = new Bitmap(source->width, source->height, PixelFormat32bppRGB);
  if (bitmap->GetLastStatus() != Ok) return bitmap;
  const std::size_t row = std::size_t(source->width) * kBytesPerPixel;
  // Each row is fetched through line(y), because the source's rows need not be packed or ordered
  // as they are here.
  for (int y = 0; y < source->height; ++y) std::memcpy(bitmap->pixels_.get() + y * row, source->line(y), row);
  bitmap->defined_ = true;
  return bitmap;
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
  // Clearing can be skipped only for a write-only lock of the whole bitmap. A partial or reading
  // lock exposes pixels that the caller does not write, so those must be defined first.
  const bool writesAll = (flags & ImageLockModeRead) == 0 && area.Width == width_ && area.Height == height_;
  if (writesAll) {
    defined_ = true;
  } else {
    makeDefined();
  }
  const int stride = width_ * kBytesPerPixel;
  data->Width = UINT(area.Width);
  data->Height = UINT(area.Height);
  data->Stride = stride;
  data->PixelFormat = format_;
  // Points straight into the bitmap's memory, with the stride of the full width. In a bitmap 10
  // pixels wide, an area at (2, 3) starts 3 * 40 + 2 * 4 = 128 bytes in.
  data->Scan0 = pixels_.get() + size_t(area.Y) * size_t(stride) + size_t(area.X) * kBytesPerPixel;
  data->Reserved = 0;
  locked_ = true;
  lockedScan0_ = data->Scan0;
  return Ok;
}

Status Bitmap::UnlockBits(BitmapData* data) {
  if (status_ != Ok) return status_;
  if (!locked_) return WrongState;
  // Scan0 must be the pointer LockBits gave out; on a mismatch the bitmap stays locked.
  if (data == nullptr || data->Scan0 != lockedScan0_) return InvalidParameter;
  locked_ = false;
  lockedScan0_ = nullptr;
  return Ok;
}

Status Bitmap::GetHBITMAP(const Color& /*background*/, HBITMAP* bitmap) {
  if (bitmap == nullptr) return InvalidParameter;
  *bitmap = nullptr;
  // The output is already null here, so the failures below leave the caller without a handle.
  if (status_ != Ok) return status_;
  if (locked_) return WrongState;
  makeDefined();
  std::uint8_t* bits = nullptr;
  // Every byte is written by the copy, so the GDI bitmap is not cleared first; top line first, as
  // the bitmap keeps its rows.
  HBITMAP made = Korb::createDibSectionForOverwrite(width_, height_, /*bottomUp=*/false, &bits);
  if (made == nullptr) return OutOfMemory;
  // An RGB bitmap has no alpha: its GDI copy is opaque.
  copyOpaque(pixels_.get(), bits, bytes_);
  *bitmap = made;
  return Ok;
}

void Bitmap::makeDefined() {
  if (!defined_) {
    std::memset(pixels_.get(), 0, bytes_);
    defined_ = true;
  }
}

}  // namespace Gdiplus
