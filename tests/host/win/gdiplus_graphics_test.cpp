// GDI+ drawing: gradients along their angle with tile wrap, rectangles filled and outlined, bitmaps
// drawn by three points and by source rectangle (mirrored by a negative size), on bitmaps and on a
// memory context's bitmap; nothing is drawn before GDI+ is started.
#include <gtest/gtest.h>

#include <cstring>

#include "hostapi/mfc/gdi.h"
#include "hostapi/win/gdiplus.h"

namespace {

using namespace Gdiplus;

class GdiplusStarted : public ::testing::Test {
 protected:
  void SetUp() override {
    GdiplusStartupInput input;
    ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
  }
  void TearDown() override { GdiplusShutdown(token_); }
  ULONG_PTR token_ = 0;
};

ARGB pixel(Bitmap& bitmap, int x, int y) {
  BitmapData data;
  const Rect one(x, y, 1, 1);
  EXPECT_EQ(bitmap.LockBits(&one, ImageLockModeRead, bitmap.GetPixelFormat(), &data), Ok);
  ARGB value = 0;
  std::memcpy(&value, data.Scan0, 4);
  bitmap.UnlockBits(&data);
  return value & 0x00FFFFFF;
}

TEST(GdiplusStartup, IsCountedAndGraphicsRefuseToDrawWithoutIt) {
  const int before = GdiplusStartCount();
  Bitmap bitmap(4, 4, PixelFormat32bppARGB);
  {
    Graphics graphics(&bitmap);
    const SolidBrush red(Color(255, 255, 0, 0));
    if (before == 0) {
      EXPECT_EQ(graphics.FillRectangle(&red, 0, 0, 4, 4), GdiplusNotInitialized);
    }
  }
  GdiplusStartupInput input;
  ULONG_PTR first = 0, second = 0;
  ASSERT_EQ(GdiplusStartup(&first, &input, nullptr), Ok);
  ASSERT_EQ(GdiplusStartup(&second, &input, nullptr), Ok);
  EXPECT_NE(first, second);
  EXPECT_EQ(GdiplusStartCount(), before + 2);
  GdiplusShutdown(first);
  EXPECT_EQ(GdiplusStartCount(), before + 1);
  GdiplusShutdown(second);
  EXPECT_EQ(GdiplusStartCount(), before);
}

TEST_F(GdiplusStarted, AGradientRunsAlongItsAngleFromCornerToCornerAndRepeats) {
  Bitmap bitmap(100, 50, PixelFormat32bppRGB);
  Graphics graphics(&bitmap);
  // 90 degrees: colour 1 at the top, colour 2 at the bottom, whatever the rectangle's width.
  LinearGradientBrush down(Rect(0, 0, 100, 50), Color(255, 0, 0, 0), Color(255, 200, 0, 100), 90.0f, FALSE);
  ASSERT_EQ(graphics.FillRectangle(&down, 0, 0, 100, 50), Ok);
  EXPECT_EQ(pixel(bitmap, 10, 0), 0x020001u);   // t = 0.01
  EXPECT_EQ(pixel(bitmap, 90, 0), 0x020001u);   // the same along a row
  EXPECT_EQ(pixel(bitmap, 50, 49), 0xC60063u);  // t = 0.99
  // A gradient over the top half only repeats below it (tile wrap).
  LinearGradientBrush half(Rect(0, 0, 100, 25), Color(255, 0, 0, 0), Color(255, 250, 0, 0), 90.0f, FALSE);
  graphics.FillRectangle(&half, 0, 0, 100, 50);
  EXPECT_EQ(pixel(bitmap, 0, 5), pixel(bitmap, 0, 30));
  // 0 degrees: left to right.
  LinearGradientBrush across(Rect(0, 0, 100, 50), Color(255, 0, 0, 0), Color(255, 0, 0, 200), 0.0f, FALSE);
  graphics.FillRectangle(&across, 0, 0, 100, 50);
  EXPECT_LT(pixel(bitmap, 5, 25), pixel(bitmap, 95, 25));
  EXPECT_EQ(pixel(bitmap, 5, 0), pixel(bitmap, 5, 49));
}

TEST_F(GdiplusStarted, AnOutlineCoversOnePixelMoreThanItsSize) {
  Bitmap bitmap(10, 10, PixelFormat32bppRGB);
  Graphics graphics(&bitmap);
  const Pen black(Color(255, 255, 255, 255));
  ASSERT_EQ(graphics.DrawRectangle(&black, 2, 2, 4, 3), Ok);
  EXPECT_EQ(pixel(bitmap, 2, 2), 0xFFFFFFu);
  EXPECT_EQ(pixel(bitmap, 6, 5), 0xFFFFFFu);
  EXPECT_EQ(pixel(bitmap, 4, 3), 0u);  // inside stays
  EXPECT_EQ(pixel(bitmap, 7, 5), 0u);
}

// A 2 by 2 picture: red, green / blue, white.
std::unique_ptr<Bitmap> quad() {
  auto bitmap = std::make_unique<Bitmap>(2, 2, PixelFormat32bppRGB);
  Graphics graphics(bitmap.get());
  const ARGB colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  for (int i = 0; i < 4; ++i) {
    const SolidBrush brush{Color(colours[i])};
    graphics.FillRectangle(&brush, i % 2, i / 2, 1, 1);
  }
  return bitmap;
}

TEST_F(GdiplusStarted, ABitmapLandsOnItsThreePointsAndMirrorsWithANegativeSourceSize) {
  auto source = quad();
  Bitmap target(20, 20, PixelFormat32bppRGB);
  Graphics graphics(&target);
  // Turned a quarter clockwise: the top-left corner lands at the top right.
  const Point turned[3] = {Point(20, 0), Point(20, 20), Point(0, 0)};
  ASSERT_EQ(graphics.DrawImage(source.get(), turned, 3), Ok);
  EXPECT_EQ(pixel(target, 15, 5), 0xFF0000u);   // red
  EXPECT_EQ(pixel(target, 15, 15), 0x00FF00u);  // green below it
  EXPECT_EQ(pixel(target, 5, 5), 0x0000FFu);    // blue to its left
  // Mirrored across: the source's right column first.
  ASSERT_EQ(graphics.DrawImage(source.get(), RectF(0, 0, 20, 20), 2, 0, -2, 2, UnitPixel), Ok);
  EXPECT_EQ(pixel(target, 5, 5), 0x00FF00u);
  EXPECT_EQ(pixel(target, 15, 15), 0x0000FFu);
  // A source part: only the white pixel, stretched.
  ASSERT_EQ(graphics.DrawImage(source.get(), RectF(0, 0, 20, 20), 1, 1, 1, 1, UnitPixel), Ok);
  EXPECT_EQ(pixel(target, 0, 0), 0xFFFFFFu);
  EXPECT_EQ(pixel(target, 19, 19), 0xFFFFFFu);
}

TEST_F(GdiplusStarted, DrawsIntoTheBitmapOfAMemoryContext) {
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 8, 8));
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  dc.SelectObject(&bitmap);
  {
    Graphics graphics(dc.GetSafeHdc());
    ASSERT_EQ(graphics.GetLastStatus(), Ok);
    const SolidBrush green(Color(255, 0, 200, 0));
    graphics.FillRectangle(&green, 2, 2, 3, 3);
  }
  EXPECT_EQ(dc.GetPixel(3, 3), RGB(0, 200, 0));
  EXPECT_EQ(dc.GetPixel(6, 6), RGB(0, 0, 0));
}

TEST(GdiplusRectF, IntersectsOnlyWhenBothSidesAreAboveTheEpsilon) {
  RectF c;
  EXPECT_TRUE(RectF::Intersect(c, RectF(0, 0, 10, 10), RectF(5, 5, 10, 10)));
  EXPECT_FLOAT_EQ(c.Width, 5);
  EXPECT_FALSE(RectF::Intersect(c, RectF(0, 0, 10, 10), RectF(10, 0, 5, 5)));
  EXPECT_FLOAT_EQ(c.Width, 0);
}

}  // namespace
