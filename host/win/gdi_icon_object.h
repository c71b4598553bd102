#pragma once
// An icon as the host keeps it: its pixels with alpha (0 where it does not show).
#include <cstdint>
#include <vector>

#include "host/win/gdi_object_table.h"
#include "hostapi/win/gdi_icon.h"

struct KORB_API HICON__ final : Korb::GdiObject {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // B, G, R, A; top line first
  int describe(int, void*) const override { return 0; }
};

namespace Korb {

inline HICON__* findIcon(HICON handle) {
  return findGdiObjectOf<HICON__>(handle);
}
// A new icon of the pixels (B, G, R, A, top line first).
KORB_API HICON makeIcon(int width, int height, std::vector<std::uint8_t> pixels);
// Blends pixels with alpha over the context at x, y, scaled to width by height.
KORB_API void blendPixels(HDC dc, int x, int y, int width, int height, const HICON__& picture);

}  // namespace Korb
