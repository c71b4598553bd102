// Where an image background lands on its screen: centred at its scales and offsets, stretched,
// tiled with a 32-unit floor and a first tile wrapped over the screen's corner; tiling wins over
// fitting; negative scales mirror the image points.
#include "hostapi/gs/background_image_layout.h"

#include <gtest/gtest.h>

namespace {

// Each case fills a placement, lets nyGsLayoutBackgroundImage turn it into a screen and an image
// rectangle, and compares both with worked figures. The layout and its placement then go to
// nyGsBackgroundImagePointAt, which maps a screen point to u and v in the image or answers that no
// image is shown there. Centred layouts have their origin in the middle of the screen, stretched
// and tiled ones at its corner. The helper sets no screen size, so the figures rest on one of 1024
// by 600.
NyGsImagePlacement placement(int position, float sx, float sy, float ox, float oy, float iw, float ih) {
  NyGsImagePlacement p;
  p.position = position;
  p.xScale = sx;
  p.yScale = sy;
  p.xOffset = ox;
  p.yOffset = oy;
  p.imageWidth = iw;
  p.imageHeight = ih;
  return p;
}

void expectRect(const NyGsRectF& actual, NyGsRectF expected, const char* what) {
  EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
  EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
  EXPECT_FLOAT_EQ(actual.width, expected.width) << what;
  EXPECT_FLOAT_EQ(actual.height, expected.height) << what;
}

}  // namespace

// In the mirrored case 800 by 600 at half scale gives 400 by 300, which centred starts at -200,
// -150. The y offset is scaled too and moves the image up, so 100 takes off 50 and y becomes -200.
// The negative scale leaves the width positive.
TEST(BackgroundImageLayout, PlacesTheImageByItsPosition) {
  struct Case {
    const char* what;
    NyGsImagePlacement placement;
    NyGsRectF screen;
    NyGsRectF image;
  } cases[] = {
      {"an exact fit",
       placement(kGsImageCentre, 1, 1, 0, 0, 1024, 600),
       {-512, -300, 1024, 600},
       {-512, -300, 1024, 600}},
      {"x offset 200",
       placement(kGsImageCentre, 1, 1, 200, 0, 1024, 600),
       {-512, -300, 1024, 600},
       {-312, -300, 1024, 600}},
      {"up by y offset, mirrored",
       placement(kGsImageCentre, -0.5f, 0.5f, 0, 100, 800, 600),
       {-512, -300, 1024, 600},
       {-200, -200, 400, 300}},
      {"stretch",
       placement(kGsImageStretch, 0.2f, 0.2f, 300, 300, 50, 50),
       {0, 0, 1024, 600},
       {0, 0, 1024, 600}},
      {"32-unit tiles",
       placement(kGsImageTile, 0.1f, 0.1f, 0, 0, 100, 100),
       {0, 0, 1024, 600},
       {0, 0, 32, 32}},
      {"first tile wrapped",
       placement(kGsImageTile, 1, 1, 250, 0, 100, 80),
       {0, 0, 1024, 600},
       {-50, 0, 100, 80}},
      {"wrapped both ways",
       placement(kGsImageTile, 1, 1, -130, 90, 100, 80),
       {0, 0, 1024, 600},
       {-30, -10, 100, 80}},
  };
  // A tile of 100 * 0.1 = 10 units is raised to 32. An x offset of 250 with tiles 100 wide leaves
  // 50, and one tile back gives the start at -50. The y offset counts upwards, so 90 with tiles 80
  // high gives -90 + 80 = -10.
  for (const Case& c : cases) {
    const NyGsImageLayout layout = nyGsLayoutBackgroundImage(c.placement);
    expectRect(layout.screen, c.screen, c.what);
    expectRect(layout.image, c.image, c.what);
  }
}

TEST(BackgroundImageLayout, TilingWinsOverFittingToTheScreen) {
  EXPECT_EQ(nyGsImagePositionOf(true, true), kGsImageTile);
  EXPECT_EQ(nyGsImagePositionOf(false, true), kGsImageTile);
  EXPECT_EQ(nyGsImagePositionOf(true, false), kGsImageStretch);
  EXPECT_EQ(nyGsImagePositionOf(false, false), kGsImageCentre);
}

// Centred, the image is 200 by 100 and starts at -100, -50, so the point -75, 25 gives u = 25 /
// 200 = 0.125 and v = 75 / 100 = 0.75; mirrored in x, u is 1 - 0.125. With the first tile at -50,
// x = 10 gives 60 / 100 = 0.6.
TEST(BackgroundImageLayout, ImagePointsRepeatInTilesAndMirrorWithNegativeScales) {
  struct Case {
    const char* what;
    NyGsImagePlacement placement;
    float x, y;
    bool shown;
    float u, v;
  } cases[] = {
      {"centre, inside", placement(kGsImageCentre, 0.5f, 0.5f, 0, 0, 400, 200), -75, 25, true, 0.125f, 0.75f},
      {"centre, outside", placement(kGsImageCentre, 0.5f, 0.5f, 0, 0, 400, 200), -150, 0, false, 0, 0},
      {"centre, mirrored in x", placement(kGsImageCentre, -0.5f, 0.5f, 0, 0, 400, 200), -75, 25, true, 0.875f,
       0.75f},
      {"stretch, mirrored in y", placement(kGsImageStretch, 1, -1, 0, 0, 10, 10), 256, 150, true, 0.25f,
       0.75f},
      {"a later tile", placement(kGsImageTile, 1, 1, 0, 0, 100, 100), 325, 510, true, 0.25f, 0.1f},
      {"a wrapped tile", placement(kGsImageTile, 1, 1, 250, 0, 100, 80), 10, 20, true, 0.6f, 0.25f},
      {"a mirrored tile", placement(kGsImageTile, -1, 1, 0, 0, 100, 100), 325, 510, true, 0.75f, 0.1f},
  };
  for (const Case& c : cases) {
    const NyGsImageLayout layout = nyGsLayoutBackgroundImage(c.placement);
    // Both start outside the expected range, so a point reported as shown without its u and v
    // being written fails.
    float u = -1, v = -1;
    ASSERT_EQ(nyGsBackgroundImagePointAt(layout, c.placement, c.x, c.y, u, v), c.shown) << c.what;
    if (!c.shown) continue;
    EXPECT_NEAR(u, c.u, 1e-5) << c.what;
    EXPECT_NEAR(v, c.v, 1e-5) << c.what;
  }
}
