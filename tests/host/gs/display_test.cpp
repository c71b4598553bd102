// The drawing view window and its model-space viewport: extents, the projection of drawing points,
// rendered images drawn into the viewport's picture, screenshots, and the recorded redraws.
#include "host/gs/drawing_view.h"
#include "host/testkit/event_log.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/gs/viewport_display.h"
#include "tests/host/gs/gsys_test_support.h"

using namespace GsysTest;

namespace {

// Where the size matters, the tests set it with setDrawingViewClientSize and then question
// viewport 2, the model-space one, through the nygs functions. Points are projected, ready pixels
// or a view's snapshot are drawn, and the results come back as coordinates, screenshot rows or
// image pixels. Viewport 1, paper space, has no such view and must answer false, null or a null
// id. Screenshot rows count from the top, while the corner given for a rendered image counts from
// the bottom.
class GsysDisplay : public DrawingTest {};

}  // namespace

TEST_F(GsysDisplay, TheModelViewportFillsTheWindowOfTheSizeSet) {
  int left = -1, top = -1, right = -1, bottom = -1;
  nygsGetDrawingViewClientRect(left, top, right, bottom);
  // Right and bottom equal the window's size here, whereas the viewport's corners below name the
  // last pixel: 639, 479 for 640 by 480.
  EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({0, 0, 1280, 720}));
  Korb::Gs::setDrawingViewClientSize(640, 480);
  int l = 0, b = 0, r = 0, t = 0;
  ASSERT_TRUE(nygsGetViewportInfo(2, l, b, r, t));
  EXPECT_EQ(std::vector<int>({l, b, r, t}), std::vector<int>({0, 0, 639, 479}));
  EXPECT_FALSE(nygsGetViewportInfo(1, l, b, r, t));  // paper space
  EXPECT_EQ(nygsViewportId(2), drawing()->currentViewportTableRecordId());
  EXPECT_TRUE(nygsViewportId(1).isNull());
  EXPECT_TRUE(nygsViewportId(3).isNull());
}

TEST_F(GsysDisplay, DrawingPointsProjectToWindowPixelsWithYDown) {
  Korb::Gs::setDrawingViewClientSize(200, 100);
  // The eye stands at y = -10 and looks along +y at the origin, which therefore lands in the
  // middle of the window, at 200 / 2 and 100 / 2.
  lookFrom({0, -10, 0}, {0, 0, 0});
  NyGePoint2d centre, above, right;
  ASSERT_TRUE(nygsWorldToWindowPixel(2, {0, 0, 0}, centre));
  ASSERT_TRUE(nygsWorldToWindowPixel(2, {0, 0, 1}, above));
  ASSERT_TRUE(nygsWorldToWindowPixel(2, {1, 0, 0}, right));
  EXPECT_NEAR(centre.x, 100, 1e-3);
  EXPECT_NEAR(centre.y, 50, 1e-3);
  EXPECT_LT(above.y, centre.y);
  EXPECT_GT(right.x, centre.x);
  // At y = -20 the point lies behind the eye, so it has no pixel.
  NyGePoint2d behind;
  EXPECT_FALSE(nygsWorldToWindowPixel(2, {0, -20, 0}, behind));
  EXPECT_FALSE(nygsWorldToWindowPixel(1, {0, 0, 0}, behind));
}

TEST_F(GsysDisplay, ARenderedImageShowsInTheScreenshotWhileTheViewportIsMarkedRendered) {
  Korb::Gs::setDrawingViewClientSize(64, 48);
  const std::vector<unsigned char> white(size_t(10) * 4 * 4, 255);
  // Its top-left pixel at (5, 40) of the viewport, y up: rows 7 to 10 from the top of the window.
  ASSERT_TRUE(nygsDisplayRenderImage(2, 10, 4, white.data(), 5, 40, 2));
  nygsSetViewportRendered(2, true);
  EXPECT_TRUE(nygsIsViewportRendered(2));
  std::unique_ptr<NyGsScreenShot> shot = nygsGetScreenShot(2);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), 64);
  ASSERT_EQ(shot->rowCount(), 48);
  EXPECT_EQ(shot->row(48), nullptr);
  // A pixel takes four bytes, hence 4 * x; the first two are enough to tell the white image from
  // what is around it.
  const auto isWhite = [&](int x, int row) {
    return shot->row(row)[4 * x] == 255 && shot->row(row)[4 * x + 1] == 255;
  };
  // The image covers columns 5 to 5 + 10 - 1 = 14, and its top row is 48 - 1 - 40 = 7. The checks
  // for false each lie one pixel outside an edge: left, top, right and bottom.
  EXPECT_TRUE(isWhite(5, 7));
  EXPECT_TRUE(isWhite(14, 10));
  EXPECT_FALSE(isWhite(4, 7));
  EXPECT_FALSE(isWhite(5, 6));
  EXPECT_FALSE(isWhite(15, 10));
  EXPECT_FALSE(isWhite(5, 11));

  // Cleared, the viewport shows its shaded draw again.
  nygsSetViewportRendered(2, false);
  shot = nygsGetScreenShot(2);
  ASSERT_NE(shot, nullptr);
  EXPECT_FALSE(isWhite(5, 7));
  EXPECT_EQ(nygsGetScreenShot(1), nullptr);
  EXPECT_FALSE(nygsDisplayRenderImage(2, 0, 4, white.data(), 0, 0, 2));
  EXPECT_FALSE(nygsDisplayRenderImage(2, 10, 4, nullptr, 0, 0, 2));
  // Off the viewport's edges, what is left is drawn and nothing else is touched.
  EXPECT_TRUE(nygsDisplayRenderImage(2, 10, 4, white.data(), -5, 1, 2));
}

TEST_F(GsysDisplay, TheCurrentViewExistsOnlyWhenAskedForAndDrawsTheDrawing) {
  Korb::Gs::setDrawingViewClientSize(80, 60);
  addBox({-1, -1, 0}, {1, 1, 2}, addMaterial(L"Red", {230, 40, 40}));
  lookFrom({-8, -10, 5});
  // Without the create flag nothing is made, so the first call finds no view; once the call with
  // true has made one, the same pointer comes back.
  EXPECT_EQ(nygsGetCurrentGsView(2, false), nullptr);
  NyGsView* view = nygsGetCurrentGsView(2, true);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(nygsGetCurrentGsView(2, false), view);
  EXPECT_EQ(view->drawableCount(), 1);
  auto image = makeImage(80, 60);
  ASSERT_TRUE(view->getSnapShot(image.get(), {0, 0}));
  const Korb::Render::Bgra centre = pixelAt(*image, 40, 30);
  // Light changes the exact colour, so red only has to lead green by more than 60, where the
  // material has 230 against 40.
  EXPECT_GT(centre.r, centre.g + 60);  // the red box in the middle
  EXPECT_EQ(nygsGetCurrentGsView(1, true), nullptr);
}

TEST_F(GsysDisplay, RedrawsAreRecorded) {
  // Earlier events are cleared because the whole list is compared, order included. The false
  // passed to nygsInvalidateDrawingView does not appear in its entry.
  Korb::Testkit::clearEvents();
  nygsRedrawShortTermGraphics(2, 0, 0, 99, 49);
  nygsRemoveTemporaryGraphics(2);
  nygsInvalidateDrawingView(0, 0, 100, 50, false);
  nygsUpdateDrawingView();
  EXPECT_EQ(
      Korb::Testkit::events(),
      (std::vector<std::wstring>{L"gs.redrawShortTermGraphics:2:0,0,99,49", L"gs.removeTemporaryGraphics:2",
                                 L"gs.invalidateDrawingView:0,0,100,50", L"gs.updateDrawingView"}));
}
