#include "hostapi/img/korb_palette.h"

#include <array>

namespace {

// The host's palette: a 6 x 6 x 6 colour cube in entries 0 to 215, then 40 greys from black to
// white, so that reduced images keep both colours and smooth grey ramps.
std::array<PALETTEENTRY, 256> makeKorbPalette() {
  std::array<PALETTEENTRY, 256> entries{};
  std::size_t i = 0;
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) {
        entries[i++] =
            PALETTEENTRY{static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51), 0};
      }
    }
  }
  for (int k = 0; i < entries.size(); ++k) {
    const auto v = static_cast<BYTE>(k * 255 / 39);
    entries[i++] = PALETTEENTRY{v, v, v, 0};
  }
  return entries;
}

struct KorbPalette {
  std::array<PALETTEENTRY, 256> entries = makeKorbPalette();
};

KorbPalette& korbPalette() {
  static KorbPalette palette;
  return palette;
}

}  // namespace

HPALETTE GetKorbPaletteHandle() {
  return reinterpret_cast<HPALETTE>(&korbPalette());
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  if (palette != GetKorbPaletteHandle() || entries == nullptr || start >= 256) {
    return 0;
  }
  const UINT copied = count < 256 - start ? count : 256 - start;
  for (UINT i = 0; i < copied; ++i) {
    entries[i] = korbPalette().entries[start + i];
  }
  return copied;
}
