/*
 * Makes 32-bit bitmaps, hands them out as GDI handles, and copies their description and pixels
 * back to callers. Each creating function checks its own arguments, lets HBITMAP__::make check the
 * size and allocate, and then moves the result into the GDI object table through addBitmap. From
 * then on the table owns the pixels, and code holding a handle reaches them through
 * Korb::findBitmap. Reading goes through line(), which hides whether the rows lie top-down or
 * bottom-up in memory.
 */
#include "hostapi/win/gdi_bitmap.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "host/win/gdi_bitmap_object.h"

namespace {

constexpr WORD kBitsPerPixel = 32;
// Rows can be read back as 24-bit pixels (B, G, R), each row padded to a multiple of four bytes.
constexpr WORD kPackedBitsPerPixel = 24;

// Rounds a row of three-byte pixels up to a multiple of four: width 5 gives 15 bytes and a stride
// of 16, width 4 gives exactly 12.
size_t packedStride(int width) {
  return (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
}

// Drops the fourth byte of each pixel and zeroes the padding, so the caller's buffer holds no
// leftover bytes at the row ends. The output needs packedStride(width) bytes.
void copyPacked(const std::uint8_t* line, std::uint8_t* out, int width) {
  for (int x = 0; x < width; ++x) std::memcpy(out + 3 * x, line + 4 * x, 3);
  std::memset(out + 3 * static_cast<size_t>(width), 0, packedStride(width) - 3 * static_cast<size_t>(width));
}

bool isSupportedDibHeader(const BITMAPINFOHEADER& header) {
  return header.biBitCount == kBitsPerPixel && header.biCompression == BI_RGB && header.biPlanes == 1;
}

HBITMAP addBitmap(HBITMAP__&& bitmap) {
  return static_cast<HBITMAP>(Korb::addGdiObject(std::make_unique<HBITMAP__>(std::move(bitmap))));
}

// Only a DIB section exposes its pixel address; for a device bitmap bmBits stays null.
BITMAP describeAsBitmap(const HBITMAP__& bitmap) {
  BITMAP described;
  described.bmWidth = bitmap.width;
  described.bmHeight = bitmap.height;
  described.bmWidthBytes = bitmap.stride;
  described.bmBitsPixel = kBitsPerPixel;
  described.bmBits = bitmap.kind == HBITMAP__::Kind::dibSection ? bitmap.pixels.get() : nullptr;
  return described;
}

// The sign of biHeight carries the row order: 480 bottom-up rows give 480, the same rows top-down
// give -480.
BITMAPINFOHEADER ownHeader(const HBITMAP__& bitmap) {
  BITMAPINFOHEADER header;
  header.biWidth = bitmap.width;
  header.biHeight = bitmap.bottomUp ? bitmap.height : -bitmap.height;
  header.biBitCount = kBitsPerPixel;
  header.biSizeImage = static_cast<DWORD>(bitmap.stride) * static_cast<DWORD>(bitmap.height);
  return header;
}

}  // namespace

// The side limit is tested before any multiplication, so the stride stays within int: 32768 pixels
// give 131072 bytes. Allocation does not throw; a failure comes back as an empty optional, just
// like a bad size.
std::optional<HBITMAP__> HBITMAP__::make(Kind kind, int width, int height, bool bottomUp, bool zeroed) {
  if (width <= 0 || height <= 0 || width > Korb::kMaxBitmapSide || height > Korb::kMaxBitmapSide) {
    return std::nullopt;
  }
  HBITMAP__ bitmap;
  bitmap.kind = kind;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.bottomUp = bottomUp;
  bitmap.stride = width * Korb::kBitmapBytesPerPixel;
  bitmap.pixels.reset(zeroed ? new (std::nothrow) std::uint8_t[bitmap.bytes()]()
                             : new (std::nothrow) std::uint8_t[bitmap.bytes()]);
  if (bitmap.pixels == nullptr) {
    return std::nullopt;
  }
  return bitmap;
}

// A DIB section gives its longer description only when bufferSize has room for it, otherwise the
// plain BITMAP. A null buffer asks for the size alone, and a buffer that is too small gets 0 and
// is left untouched.
int HBITMAP__::describe(int bufferSize, void* buffer) const {
  const bool wantsSection = kind == Kind::dibSection && bufferSize >= static_cast<int>(sizeof(DIBSECTION));
  const int size = wantsSection ? static_cast<int>(sizeof(DIBSECTION)) : static_cast<int>(sizeof(BITMAP));
  if (buffer == nullptr) {
    return size;
  }
  if (bufferSize < size) {
    return 0;
  }
  if (wantsSection) {
    DIBSECTION section;
    section.dsBm = describeAsBitmap(*this);
    section.dsBmih = ownHeader(*this);
    std::memcpy(buffer, &section, sizeof(section));
  } else {
    const BITMAP described = describeAsBitmap(*this);
    std::memcpy(buffer, &described, sizeof(described));
  }
  return size;
}

HBITMAP CreateDIBSection(HDC /*dc*/, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD /*offset*/) {
  // Cleared first, so that every failing return below leaves the caller with a null pointer.
  if (bits != nullptr) {
    *bits = nullptr;
  }
  if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr ||
      !isSupportedDibHeader(info->bmiHeader)) {
    return nullptr;
  }
  const LONG height = info->bmiHeader.biHeight;
  auto bitmap = HBITMAP__::make(HBITMAP__::Kind::dibSection, info->bmiHeader.biWidth,
                                height < 0 ? -height : height, height > 0);
  if (!bitmap) {
    return nullptr;
  }
  HBITMAP handle = addBitmap(std::move(*bitmap));
  // The local bitmap gave up its pixels in the move, so the address is read from the object now in
  // the table. It belongs to that object and lasts no longer than it.
  if (bits != nullptr) {
    *bits = Korb::findBitmap(handle)->pixels.get();
  }
  return handle;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits) {
  if (planes != 1 || bitCount != kBitsPerPixel) {
    return nullptr;
  }
  auto bitmap = HBITMAP__::make(HBITMAP__::Kind::deviceBitmap, width, height, false);
  if (!bitmap) {
    return nullptr;
  }
  // The caller's rows are taken top-down and without gaps, so bits must hold width * height * 4
  // bytes.
  if (bits != nullptr) {
    std::memcpy(bitmap->pixels.get(), bits, bitmap->bytes());
  }
  return addBitmap(std::move(*bitmap));
}

HBITMAP Korb::createDibSectionForOverwrite(int width, int height, bool bottomUp, std::uint8_t** bits) {
  auto bitmap = HBITMAP__::make(HBITMAP__::Kind::dibSection, width, height, bottomUp, false);
  if (!bitmap) {
    return nullptr;
  }
  HBITMAP handle = addBitmap(std::move(*bitmap));
  *bits = Korb::findBitmap(handle)->pixels.get();
  return handle;
}

int GetDIBits(HDC /*dc*/, HBITMAP handle, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage) {
  const HBITMAP__* bitmap = Korb::findBitmap(handle);
  if (bitmap == nullptr || info == nullptr || usage != DIB_RGB_COLORS) {
    return 0;
  }
  // Without a buffer this is a query: the header is overwritten with the bitmap's own, and the
  // height is returned as the number of lines to ask for.
  if (bits == nullptr) {
    info->bmiHeader = ownHeader(*bitmap);
    return bitmap->height;
  }
  const BITMAPINFOHEADER& wanted = info->bmiHeader;
  const bool packed =
      wanted.biBitCount == kPackedBitsPerPixel && wanted.biCompression == BI_RGB && wanted.biPlanes == 1;
  if ((!isSupportedDibHeader(wanted) && !packed) || wanted.biWidth != bitmap->width) {
    return 0;
  }
  // Rows are numbered in the order the caller asked for: from the bottom for a bottom-up DIB.
  const bool bottomUp = wanted.biHeight > 0;
  const UINT available = static_cast<UINT>(bitmap->height);
  const UINT copied = start < available ? std::min(lines, available - start) : 0;
  auto* out = static_cast<std::uint8_t*>(bits);
  for (UINT row = 0; row < copied; ++row) {
    const int numbered = static_cast<int>(start + row);
    const int y = bottomUp ? bitmap->height - 1 - numbered : numbered;
    if (packed) {
      copyPacked(bitmap->line(y), out + static_cast<size_t>(row) * packedStride(bitmap->width),
                 bitmap->width);
    } else {
      std::memcpy(out + static_cast<size_t>(row) * bitmap->stride, bitmap->line(y),
                  static_cast<size_t>(bitmap->stride));
    }
  }
  return static_cast<int>(copied);
}
