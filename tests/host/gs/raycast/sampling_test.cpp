// Samples, colours and tiles of the ray caster.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "host/gs/raycast/render_colour.h"
#include "host/gs/raycast/render_sampling.h"
#include "host/gs/raycast/render_tiles.h"

using namespace Korb::Render;

// Checks the small parts a render is built from: colour conversion, the sample grid with its
// jitter, and the cutting of a region into tiles that workers take from a shared queue. The
// functions depend only on their arguments, so expected values are exact or worked out by hand;
// only the queue is tried with real threads.
TEST(RendererColour, EightBitValuesSurviveTheTripThroughLinearLight) {
  for (int i = 0; i < 256; ++i) EXPECT_EQ(linearToSrgb8(srgb8ToLinear(uint8_t(i))), i);
  EXPECT_EQ(linearToSrgb8(2.0f), 255);  // brighter than white is clipped
  EXPECT_EQ(linearToSrgb8(-1.0f), 0);
  // NaN fails every comparison, so it needs a clamp that sends it to 0 instead of letting it
  // through to the integer conversion.
  EXPECT_EQ(linearToSrgb8(NAN), 0);
  EXPECT_NEAR(srgbToLinear(0.5f), 0.2140, 1e-4);
}

TEST(RendererSampling, GridSideByLevelAndByTime) {
  const std::pair<int, int> levels[] = {{0, 1}, {1, 1},  {3, 1},  {4, 2}, {5, 2},
                                        {7, 3}, {10, 4}, {22, 8}, {50, 8}};
  for (auto [level, side] : levels) EXPECT_EQ(sampleGridSideForLevel(level), side) << level;
  EXPECT_EQ(sampleGridSideForMinutes(10), 4);
  EXPECT_EQ(sampleGridSideForMinutes(60), 6);
  EXPECT_EQ(sampleGridSideForMinutes(720), 8);
}

TEST(RendererSampling, SamplesStayInTheirCellsAndRepeat) {
  // A grid of one cell takes the pixel's centre, without jitter.
  EXPECT_EQ(sampleOffset(0, 5, 6, 0, 0, 1).x, 0.5f);
  std::set<std::pair<float, float>> distinct;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      const SampleOffset s = sampleOffset(3, 10, 20, i, j, 4);
      // Cells are half open: with side 4 and i = 2, x lies from 0.5 up to but not including 0.75.
      EXPECT_GE(s.x, i * 0.25f);
      EXPECT_LT(s.x, (i + 1) * 0.25f);
      EXPECT_GE(s.y, j * 0.25f);
      EXPECT_LT(s.y, (j + 1) * 0.25f);
      const SampleOffset again = sampleOffset(3, 10, 20, i, j, 4);
      EXPECT_EQ(s.x, again.x);
      EXPECT_EQ(s.y, again.y);
      // Taking off the cell's corner leaves the jitter alone, which must differ in all 16 cells.
      distinct.insert({s.x - i * 0.25f, s.y - j * 0.25f});
    }
  }
  EXPECT_EQ(distinct.size(), 16u);  // jittered, not a regular grid
  EXPECT_NE(sampleOffset(3, 10, 20, 1, 1, 4).x, sampleOffset(3, 11, 20, 1, 1, 4).x);
}

TEST(RendererTiles, LayoutCoversTheRegionOnceFromTheTopDown) {
  const PixelRect region{3, 5, 72, 44};  // 70 x 40
  const std::vector<PixelRect> tiles = tileLayout(region, 32);
  // 70 / 32 rounds up to 3 columns and 40 / 32 to 2 rows. The last column is 6 wide and the bottom
  // row 8 high.
  ASSERT_EQ(tiles.size(), 6u);
  EXPECT_EQ(tiles[0], (PixelRect{3, 13, 34, 44}));
  EXPECT_EQ(tiles[2], (PixelRect{67, 13, 72, 44}));
  EXPECT_EQ(tiles[5], (PixelRect{67, 5, 72, 12}));
  int64_t pixels = 0;
  for (const PixelRect& tile : tiles) {
    EXPECT_TRUE(region.contains(tile));
    pixels += tile.width() * tile.height();
  }
  EXPECT_EQ(pixels, region.width() * region.height());
  EXPECT_TRUE(tileLayout(PixelRect{}, 32).empty());
}

TEST(RendererTiles, QueueHandsOutEachTileOnceAcrossThreads) {
  TileQueue queue(tileLayout({0, 0, 999, 999}, 10));
  // One list per thread, sized beforehand, so threads need no lock and their references stay
  // valid.
  std::vector<std::vector<PixelRect>> taken(8);
  std::vector<std::thread> threads;
  for (auto& mine : taken) {
    threads.emplace_back([&queue, &mine] {
      PixelRect tile;
      while (queue.next(tile)) mine.push_back(tile);
    });
  }
  for (std::thread& t : threads) t.join();
  std::set<std::pair<int, int>> corners;
  size_t total = 0;
  for (const auto& mine : taken) {
    total += mine.size();
    for (const PixelRect& tile : mine) corners.insert({tile.x0, tile.y0});
  }
  EXPECT_EQ(total, 10000u);
  // The total counts repeats and the set does not, so both reach 100 * 100 only if no tile was
  // handed out twice.
  EXPECT_EQ(corners.size(), 10000u);
}
