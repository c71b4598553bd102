// The part of the frame a job renders and the size of its image, in 64 bits.
#include "render/render_rectangle.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Checks the two steps from a frame to an image size: renderRectangle picks the pixels to render,
// and renderImageSize measures them. A crop window is given as left, top, right, bottom with y up,
// while the resulting rectangle lists left, bottom, right, top, with both edges included.
TEST(RenderRectangle, AViewRenderCoversTheWholeFrame) {
  EXPECT_EQ(renderRectangle(kRenderInteractive, {5, 10, 20, 2}, 64, 48), (NyGsDCRect{0, 0, 63, 47}));
}

TEST(RenderRectangle, ACropWindowIsClampedToTheFrame) {
  EXPECT_EQ(renderRectangle(kRenderCropWindow, {5, 30, 20, 2}, 64, 48), (NyGsDCRect{5, 2, 20, 30}));
  // The left edge goes from -10 to 0, the right from 200 to 63, the top from 100 to 47 and the
  // bottom from -5 to 0.
  EXPECT_EQ(renderRectangle(kRenderCropWindow, {-10, 100, 200, -5}, 64, 48), (NyGsDCRect{0, 0, 63, 47}));
}

TEST(RenderRectangle, NothingLeftGivesTheEmptyMarker) {
  EXPECT_EQ(renderRectangle(kRenderCropWindow, {70, 30, 90, 2}, 64, 48), NyGsDCRect::emptyMarker());
  EXPECT_EQ(renderRectangle(kRenderInteractive, {}, 0, 0), NyGsDCRect::emptyMarker());
}

TEST(RenderImageSize, TheSizeOfARectangle) {
  const auto size = renderImageSize({5, 2, 20, 30});
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, 16);
  EXPECT_EQ(size->height, 29);
}

TEST(RenderImageSize, TheEmptyMarkerHasNoSize) {
  EXPECT_FALSE(renderImageSize(NyGsDCRect::emptyMarker()).has_value());
  EXPECT_FALSE(renderImageSize({10, 0, 9, 5}).has_value());
}

TEST(RenderImageSize, ASizePastTheLimitIsRefusedWithoutOverflow) {
  EXPECT_FALSE(renderImageSize({INT_MIN, INT_MIN, INT_MAX, INT_MAX}).has_value());
  EXPECT_FALSE(renderImageSize({0, 0, 39999, 39999}).has_value());
  // Columns 0 to 16384 are 16385 pixels, one more than the largest side accepted below.
  EXPECT_FALSE(renderImageSize({0, 0, 16384, 16383}).has_value());
  const auto largest = renderImageSize({0, 0, 16383, 16383});
  ASSERT_TRUE(largest.has_value());
  EXPECT_EQ(largest->width, 16384);
}

}  // namespace
