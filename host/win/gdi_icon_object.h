#pragma once
// An icon as the host keeps it: its pixels with alpha (0 where it does not show) and, for a cursor,
// its hot spot.
#include <cstdint>
#include <string>
#include <vector>

#include "host/win/gdi_object_table.h"
#include "hostapi/win/gdi_icon.h"

struct KORB_API HICON__ final : Korb::GdiObject {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // B, G, R, A; top line first
  bool icon = true;                  // false: a cursor
  bool shared = false;               // loaded from a library: its users never destroy it
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  std::wstring description;          // what a user sees in it ("spot light"), for reports
  int describe(int, void*) const override { return 0; }
};

namespace Korb {

inline HICON__* findIcon(HICON handle) {
  return findGdiObjectOf<HICON__>(handle);
}
// A new icon of the pixels (B, G, R, A, top line first).
KORB_API HICON makeIcon(int width, int height, std::vector<std::uint8_t> pixels);
// A new icon of a colour bitmap and, when given, a mask (without one, the colours' alpha says where it
// shows); null for a missing colour bitmap or a mask of another size.
KORB_API HICON makeIconOfBitmaps(const ICONINFO& info);
// Blends pixels with alpha over the context at x, y, scaled to width by height.
KORB_API void blendPixels(HDC dc, int x, int y, int width, int height, const HICON__& picture);
// Told when an icon goes, so that a destroyed cursor is no longer shown.
void forgetShownCursor(HICON icon);

}  // namespace Korb
