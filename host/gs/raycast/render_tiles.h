#pragma once
// The tiles of a render and the queue the worker threads take them from.
#include <atomic>
#include <cstddef>
#include <vector>

#include "host/gs/raycast/render_pixel_rect.h"

namespace Korb::Render {

// Square tiles of the given side covering the region, in rows from the top down, each row from the
// left; tiles at the right and bottom edges are cut to the region.
std::vector<PixelRect> tileLayout(const PixelRect& region, int tileSide);

// Hands out each tile once, to whichever thread asks first.
class TileQueue {
 public:
  explicit TileQueue(std::vector<PixelRect> tiles) : tiles_(std::move(tiles)) {}

  size_t size() const { return tiles_.size(); }
  bool next(PixelRect& tile) {
    const size_t i = next_.fetch_add(1, std::memory_order_relaxed);
    if (i >= tiles_.size()) return false;
    tile = tiles_[i];
    return true;
  }

 private:
  std::vector<PixelRect> tiles_;
  std::atomic<size_t> next_{0};
};

}  // namespace Korb::Render
