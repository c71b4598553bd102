#pragma once
// A GDI bitmap as the host keeps it: 32-bit pixels (B, G, R, A) in one block of memory, rows in the
// order the bitmap was made with. Host code that draws into bitmaps or reads them works on this.
#include <cstdint>
#include <optional>
#include <vector>

#include "host/win/gdi_object_table.h"
#include "hostapi/win/gdi_bitmap.h"

struct KORB_API HBITMAP__ final : Korb::GdiObject {
  enum class Kind { dibSection, deviceBitmap };

  // Null when the size is not positive or too large for memory.
  static std::optional<HBITMAP__> make(Kind kind, int width, int height, bool bottomUp);

  int describe(int bufferSize, void* buffer) const override;

  // Line y of the picture, 0 being the top line, whatever the row order in memory.
  std::uint8_t* line(int y) { return pixels.data() + static_cast<size_t>(memoryRow(y)) * stride; }
  const std::uint8_t* line(int y) const { return pixels.data() + static_cast<size_t>(memoryRow(y)) * stride; }

  Kind kind = Kind::dibSection;
  int width = 0;
  int height = 0;
  bool bottomUp = false;
  int stride = 0;
  std::vector<std::uint8_t> pixels;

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

}  // namespace Korb
