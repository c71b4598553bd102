/*
 * Cuts a region with inclusive edges into tiles, walking down from y1 and right from x0 and
 * clamping the last row and column.
 */
#include "host/gs/raycast/render_tiles.h"

#include <algorithm>

namespace Korb::Render {

std::vector<PixelRect> tileLayout(const PixelRect& region, int tileSide) {
  std::vector<PixelRect> tiles;
  if (region.empty() || tileSide <= 0) return tiles;
  const int64_t side = tileSide;
  // Both divisions round up: a width of 100 with side 32 gives 131 / 32 = 4 columns.
  tiles.reserve(size_t((region.width() + side - 1) / side * ((region.height() + side - 1) / side)));
  for (int64_t top = region.y1; top >= region.y0; top -= side) {
    const int64_t bottom = std::max<int64_t>(top - side + 1, region.y0);
    for (int64_t left = region.x0; left <= region.x1; left += side) {
      const int64_t right = std::min<int64_t>(left + side - 1, region.x1);
      tiles.push_back({int(left), int(bottom), int(right), int(top)});
    }
  }
  return tiles;
}

}  // namespace Korb::Render
