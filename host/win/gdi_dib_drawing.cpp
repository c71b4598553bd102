// Packed bitmaps and stretched copies drawn onto contexts, and the logical palettes kept by them.
#include "hostapi/win/gdi_dib_drawing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "host/win/gdi_dc_object.h"

// Draws scaled rectangles of pixels onto the bitmap a context targets, taking them from a packed
// bitmap in the caller's memory or from another context. PackedPixels checks and decodes the
// packed form, while stretchOnto walks the clipped target pixels and hands its callback a fraction
// across the source for each. The callback turns the fractions into source coordinates and skips
// the pixel when they fall outside the source. Palettes are remembered in the context's state, but
// neither stretch consults them.
struct HPALETTE__ final : Korb::GdiObject {
  std::vector<PALETTEENTRY> entries;
  // Copies the entry count only when the buffer can hold a WORD, and answers the size needed
  // either way, so a null buffer serves to ask for it.
  int describe(int bufferSize, void* buffer) const override {
    const WORD count = WORD(entries.size());
    if (buffer != nullptr && bufferSize >= int(sizeof(WORD))) std::memcpy(buffer, &count, sizeof(WORD));
    return int(sizeof(WORD));
  }
};

namespace {

// The source's pixel at (x, y), y counted from the bitmap's bottom row, as B, G, R.
class PackedPixels {
 public:
  // at() tests nothing but the colour index, so a compressed, empty or unsupported bitmap has to
  // be turned away here. A negative height passes, since it means the rows are stored top first.
  // The object keeps both pointers, so the caller's memory must outlive it.
  static std::unique_ptr<PackedPixels> of(const BITMAPINFO* info, const void* bits) {
    if (info == nullptr || bits == nullptr) return nullptr;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int depth = header.biBitCount;
    if (header.biCompression != BI_RGB || header.biWidth <= 0 || header.biHeight == 0) return nullptr;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) return nullptr;
    return std::unique_ptr<PackedPixels>(new PackedPixels(info, static_cast<const uint8_t*>(bits)));
  }

  int width() const { return width_; }
  int height() const { return height_; }

  std::array<uint8_t, 3> at(int x, int y) const {
    // A bottom-up bitmap stores its bottom row first; in a top-down one of height 4, y = 0 is
    // stored row 3.
    const uint8_t* row = bits_ + size_t(bottomUp_ ? y : height_ - 1 - y) * stride_;
    if (depth_ >= 24) {
      const uint8_t* p = row + size_t(x) * size_t(depth_ / 8);
      return {p[0], p[1], p[2]};
    }
    const int perByte = 8 / depth_;
    // The leftmost pixel sits in the highest bits: at depth 4, x = 0 gives shift 4 and x = 1 gives
    // shift 0.
    const int shift = 8 - depth_ * (x % perByte + 1);
    const int index = (row[x / perByte] >> shift) & ((1 << depth_) - 1);
    // An index past the colour table reads as black instead of running beyond the table.
    const RGBQUAD& c = index < colourCount_ ? info_->bmiColors[index] : RGBQUAD{};
    return {c.rgbBlue, c.rgbGreen, c.rgbRed};
  }

 private:
  PackedPixels(const BITMAPINFO* info, const uint8_t* bits)
      : info_(info),
        bits_(bits),
        width_(info->bmiHeader.biWidth),
        height_(std::abs(info->bmiHeader.biHeight)),
        depth_(info->bmiHeader.biBitCount),
        bottomUp_(info->bmiHeader.biHeight > 0),
        stride_((size_t(width_) * size_t(depth_) + 31) / 32 * 4),
        colourCount_(depth_ <= 8
                         ? int(info->bmiHeader.biClrUsed != 0 ? info->bmiHeader.biClrUsed : 1u << depth_)
                         : 0) {}

  const BITMAPINFO* info_;
  const uint8_t* bits_;
  int width_;
  int height_;
  int depth_;
  bool bottomUp_;
  // Rows are padded to four bytes: 3 pixels at depth 24 are 72 bits, and (72 + 31) / 32 * 4 = 12.
  // The initialiser uses width_ and depth_, so this must stay declared after them.
  size_t stride_;
  int colourCount_;
};

struct Rect {
  int x, y, width, height;
};

// For each target pixel of the rectangle inside the target bitmap, the nearest source pixel
// (fx, fy as fractions 0..1 across the source rectangle); a negative size mirrors.
template <class Put>
int stretchOnto(HBITMAP__& target, const Rect& to, Put put) {
  if (to.width == 0 || to.height == 0) return 0;
  const int x0 = std::min(to.x, to.x + to.width), x1 = std::max(to.x, to.x + to.width);
  const int y0 = std::min(to.y, to.y + to.height), y1 = std::max(to.y, to.y + to.height);
  for (int y = std::max(y0, 0); y < std::min(y1, target.height); ++y) {
    // Pixel centres are measured from the signed origin: across, x = 10 with width -4 covers
    // pixels 6 to 9, and pixel 9 gives 0.125 while pixel 6 gives 0.875, which mirrors.
    const double fy = (y - to.y + 0.5) / to.height;
    uint8_t* row = target.line(y);
    for (int x = std::max(x0, 0); x < std::min(x1, target.width); ++x) {
      put(row + size_t(x) * 4, (x - to.x + 0.5) / to.width, fy);
    }
  }
  return std::abs(to.height);
}

// Relies on a fraction below 1, which the pixel centres ensure, so the result stays under start +
// size.
int sourceIndex(double fraction, int start, int size) {
  return start + int(fraction * size);
}

}  // namespace

int StretchDIBits(HDC dc, int targetX, int targetY, int targetWidth, int targetHeight, int sourceX,
                  int sourceY, int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info,
                  UINT /*usage*/, DWORD operation) {
  const HDC__* context = Korb::findDc(dc);
  HBITMAP__* target = context != nullptr ? context->target() : nullptr;
  const auto source = PackedPixels::of(info, bits);
  if (target == nullptr || source == nullptr || operation != SRCCOPY || sourceWidth <= 0 || sourceHeight <= 0)
    return 0;
  // Rows of the source rectangle run from its top (sourceY + sourceHeight - 1 above the bottom).
  const int top = sourceY + sourceHeight - 1;
  return stretchOnto(*target, {targetX, targetY, targetWidth, targetHeight},
                     [&](uint8_t* pixel, double fx, double fy) {
                       const int x = sourceIndex(fx, sourceX, sourceWidth);
                       // With sourceY = 0 and sourceHeight = 4, top is 3, so fy = 0.125 reads row
                       // 3 and fy = 0.875 reads row 0.
                       const int y = top - int(fy * sourceHeight);
                       if (x < 0 || y < 0 || x >= source->width() || y >= source->height()) return;
                       const auto bgr = source->at(x, y);
                       pixel[0] = bgr[0];
                       pixel[1] = bgr[1];
                       pixel[2] = bgr[2];
                       pixel[3] = 0xFF;
                     });
}

BOOL StretchBlt(HDC targetDc, int targetX, int targetY, int targetWidth, int targetHeight, HDC sourceDc,
                int sourceX, int sourceY, int sourceWidth, int sourceHeight, DWORD operation) {
  const HDC__* targetContext = Korb::findDc(targetDc);
  const HDC__* sourceContext = Korb::findDc(sourceDc);
  HBITMAP__* target = targetContext != nullptr ? targetContext->target() : nullptr;
  const HBITMAP__* source = sourceContext != nullptr ? sourceContext->target() : nullptr;
  if (target == nullptr || source == nullptr || operation != SRCCOPY || sourceWidth <= 0 || sourceHeight <= 0)
    return FALSE;
  // Read through a copy, so that a context stretched onto itself reads the pixels as they were.
  const HBITMAP__ copy = [&] {
    auto made = HBITMAP__::make(HBITMAP__::Kind::deviceBitmap, source->width, source->height, false, false);
    for (int y = 0; y < source->height; ++y)
      std::memcpy(made->line(y), source->line(y), size_t(source->width) * 4);
    return std::move(*made);
  }();
  stretchOnto(*target, {targetX, targetY, targetWidth, targetHeight},
              [&](uint8_t* pixel, double fx, double fy) {
                const int x = sourceIndex(fx, sourceX, sourceWidth);
                const int y = sourceIndex(fy, sourceY, sourceHeight);
                if (x < 0 || y < 0 || x >= copy.width || y >= copy.height) return;
                // The alpha byte is copied too, whereas StretchDIBits sets it to opaque.
                std::memcpy(pixel, copy.line(y) + size_t(x) * 4, 4);
              });
  return targetWidth != 0 && targetHeight != 0 ? TRUE : FALSE;
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (palette == nullptr || palette->palNumEntries == 0 || palette->palNumEntries > 256) return nullptr;
  auto made = std::make_unique<HPALETTE__>();
  made->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return static_cast<HPALETTE>(Korb::addGdiObject(std::move(made)));
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL /*forceBackground*/) {
  HDC__* context = Korb::findDc(dc);
  if (context == nullptr || Korb::findGdiObjectOf<HPALETTE__>(palette) == nullptr) return nullptr;
  // A first selection answers null just as a failure does, because the state starts without a
  // palette.
  return std::exchange(context->state.palette, palette);
}

UINT RealizePalette(HDC dc) {
  // No entries are mapped, so a live context answers 0 and an unknown one the error value.
  return Korb::findDc(dc) != nullptr ? 0 : UINT(-1);
}
