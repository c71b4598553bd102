#pragma once
// A GDI bitmap as the host keeps it: 32-bit pixels (B, G, R, A) in one block of memory, rows in the
// order the bitmap was made with. Host code that draws into bitmaps or reads them works on this.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "host/win/gdi_object_table.h"
#include "hostapi/win/gdi_bitmap.h"

struct KORB_API HBITMAP__ final : Korb::GdiObject {
  enum class Kind { dibSection, deviceBitmap };

  // Null when the size is not positive or too large for memory. The pixels are zeroed unless the
  // caller is about to write every one of them.
  static std::optional<HBITMAP__> make(Kind kind, int width, int height, bool bottomUp, bool zeroed = true);

  int describe(int bufferSize, void* buffer) const override;

  // Line y of the picture, 0 being the top line, whatever the row order in memory.
  std::uint8_t* line(int y) { return pixels.get() + static_cast<size_t>(memoryRow(y)) * stride; }
  const std::uint8_t* line(int y) const { return pixels.get() + static_cast<size_t>(memoryRow(y)) * stride; }
  std::size_t bytes() const { return static_cast<size_t>(stride) * static_cast<size_t>(height); }

  Kind kind = Kind::dibSection;
  int width = 0;
  int height = 0;
  bool bottomUp = false;
  int stride = 0;
  std::unique_ptr<std::uint8_t[]> pixels;

 private:
  int memoryRow(int y) const { return bottomUp ? height - 1 - y : y; }
};

namespace Korb {

inline constexpr int kBitmapBytesPerPixel = 4;
// The bitmaps the host makes are at most this many pixels on a side.
inline constexpr int kMaxBitmapSide = 32768;

// The bitmap behind a handle, null when the handle is not a live bitmap.
inline HBITMAP__* findBitmap(HGDIOBJ handle) {
  return findGdiObjectOf<HBITMAP__>(handle);
}

// A 32-bit DIB section whose pixels are not cleared, for a caller that writes every byte of them at
// once; `bits` receives its memory. Null for an unreasonable size.
HBITMAP createDibSectionForOverwrite(int width, int height, bool bottomUp, std::uint8_t** bits);

}  // namespace Korb
