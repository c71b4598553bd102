// The picture of the current viewport that getViewportImage hands out: the viewport's render, the
// viewport drawn by its 3D view, or its screenshot copied row by row whatever the screenshot's size.
#include "render/viewport_capture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/gs/drawing_view.h"
#include "host/testkit/failures.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/status.h"
#include "render/render_job_exports.h"
#include "tests/render/render_road_test_support.h"

namespace {

using namespace RenderRoadTesting;

// Width and height differ, so an image with the two swapped would be noticed.
constexpr int kWidth = 48;
constexpr int kHeight = 32;

// Copies one row at four bytes per pixel, 192 bytes for a width of 48, so that rows compare by
// content.
std::vector<std::uint8_t> rowOf(const Rivo::Image& image, int y) {
  const std::uint8_t* row = image.row(y);
  return {row, row + std::size_t(image.size().width) * 4};
}

bool allZero(const std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

class ViewportCaptureTest : public RenderRoadTest {
 protected:
  void SetUp() override {
    RenderRoadTest::SetUp();
    // Gives the viewport a known size, which the captured image is expected to take.
    Korb::Gs::setDrawingViewClientSize(kWidth, kHeight);
  }
  // Expects the status eOk even when no image comes back. A null result therefore means success
  // with nothing to hand out, and a test that expects another status must call getViewportImage
  // itself.
  std::unique_ptr<Rivo::Image> viewportImage() {
    std::unique_ptr<Rivo::Image> image;
    EXPECT_EQ(getViewportImage(&image), Korb::eOk);
    return image;
  }
  // What the screenshot holds, as the host gives it.
  std::vector<std::vector<std::uint8_t>> screenShotRows() const {
    std::vector<std::vector<std::uint8_t>> rows;
    const std::unique_ptr<NyGsScreenShot> shot = nygsGetScreenShot(2);
    for (int y = 0; y < shot->rowCount(); ++y) {
      // Copies the bytes, because the screenshot is gone once this function returns.
      rows.emplace_back(shot->row(y), shot->row(y) + std::size_t(shot->width()) * 4);
    }
    return rows;
  }
};

TEST_F(ViewportCaptureTest, ARenderedViewportGivesACopyOfItsRender) {
  setRenderOutput(context(), NyDbRenderGlobal::kViewport);
  // The corners are inclusive, so the last pixel is at 47, 31 and the tile covers the whole
  // viewport.
  renderer->typicalRender({Korb::Render::PixelRect{0, 0, kWidth - 1, kHeight - 1}}, statistics(1, 1, 1, 1));
  host.run(L"RENDER");
  // Makes sure that the capture below takes the path for a rendered viewport.
  ASSERT_TRUE(nygsIsViewportRendered(2));
  const Rivo::Image* render = lastJob()->image();
  ASSERT_NE(render, nullptr);
  const std::unique_ptr<Rivo::Image> image = viewportImage();
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->size().width, render->size().width);
  ASSERT_EQ(image->size().height, render->size().height);
  // Equal addresses would mean that the caller was given the job's own pixels.
  EXPECT_NE(image->row(0), render->row(0));
  for (int y = 0; y < render->size().height; ++y) {
    ASSERT_EQ(rowOf(*image, y), rowOf(*render, y)) << "row " << y;
  }
}

TEST_F(ViewportCaptureTest, ARenderedViewportWhoseRenderIsGoneGivesNone) {
  // Sets the mark alone, with no job behind it. The capture then gives nothing and does not turn
  // to the view or the screenshot.
  nygsSetViewportRendered(2, true);
  EXPECT_EQ(viewportImage(), nullptr);
}

TEST_F(ViewportCaptureTest, TheCurrentViewDrawsTheViewportOpaque) {
  // The view has to be there before the capture. The screenshot tests below ask for none and get
  // the other path.
  NyGsView* view = nygsGetCurrentGsView(2, true);
  ASSERT_NE(view, nullptr);
  // Drops the events of the set-up, so the search at the end cannot find an older one.
  Korb::Testkit::clearEvents();
  const std::unique_ptr<Rivo::Image> image = viewportImage();
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->size().width, kWidth);
  ASSERT_EQ(image->size().height, kHeight);
  EXPECT_FALSE(image->alphaIsTransparency());
  // The buffer starts as zeros, so pixels the view leaves alone have a known value.
  auto pixels = std::make_unique<std::uint8_t[]>(std::size_t(kWidth) * 4 * kHeight);
  std::unique_ptr<Rivo::Image> drawn =
      getImageServices()->createImage(std::move(pixels), kWidth, kHeight, std::size_t(kWidth) * 4, true);
  ASSERT_TRUE(view->getSnapShot(drawn.get(), NyGsDCPoint{0, 0}));
  bool somethingDrawn = false;
  for (int y = 0; y < kHeight; ++y) {
    std::vector<std::uint8_t> expected = rowOf(*drawn, y);
    for (int x = 0; x < kWidth; ++x) {
      // The fourth byte of a pixel is its alpha. The capture is opaque, so the expected row gets
      // 255 there whatever the view drew.
      expected[4 * x + 3] = 255;
      // Guards against two blank pictures that would match without proving anything.
      somethingDrawn = somethingDrawn || expected[4 * x] != 0 || expected[4 * x + 1] != 0;
    }
    ASSERT_EQ(rowOf(*image, y), expected) << "row " << y;
  }
  EXPECT_TRUE(somethingDrawn);
  // Made opaque first, then the services told that the pixels were drawn into.
  const auto events = Korb::Testkit::events();
  const auto opaque = std::find(events.begin(), events.end(), L"img.setAlphaUsage:0");
  ASSERT_NE(opaque, events.end());
  // The search starts at the event found before, so this also proves the order of the two.
  EXPECT_NE(std::find(opaque, events.end(), L"img.refreshImage"), events.end());
}

TEST_F(ViewportCaptureTest, WithoutViewTheScreenshotIsCopied) {
  const auto shot = screenShotRows();
  // Checked before the loop, which indexes shot by the viewport's rows.
  ASSERT_EQ(shot.size(), std::size_t(kHeight));
  const std::unique_ptr<Rivo::Image> image = viewportImage();
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->size().width, kWidth);
  ASSERT_EQ(image->size().height, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    ASSERT_EQ(rowOf(*image, y), shot[y]) << "row " << y;
  }
}

// A screenshot narrower than the viewport: each row copies what the screenshot's row holds and the
// rest stays black; nothing is read past a screenshot row.
TEST_F(ViewportCaptureTest, ANarrowerScreenshotLeavesTheRestOfEachRowBlack) {
  // 38 of 48 pixels, so each row has 152 bytes from the screenshot and 40 bytes that must stay
  // zero.
  constexpr int kShotWidth = kWidth - 10;
  Korb::Gs::setScreenShotSize(kShotWidth, kHeight);
  const auto shot = screenShotRows();
  const std::unique_ptr<Rivo::Image> image = viewportImage();
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->size().width, kWidth);
  for (int y = 0; y < kHeight; ++y) {
    ASSERT_EQ(std::memcmp(image->row(y), shot[y].data(), std::size_t(kShotWidth) * 4), 0) << "row " << y;
    // Black here means all four bytes are zero, alpha included.
    ASSERT_TRUE(allZero(image->row(y) + std::size_t(kShotWidth) * 4, std::size_t(kWidth - kShotWidth) * 4))
        << "row " << y;
  }
}

TEST_F(ViewportCaptureTest, AWiderScreenshotIsCutToTheViewport) {
  // The screenshot's rows are 64 pixels or 256 bytes long, of which the first 192 are expected.
  Korb::Gs::setScreenShotSize(kWidth + 16, kHeight);
  const auto shot = screenShotRows();
  const std::unique_ptr<Rivo::Image> image = viewportImage();
  ASSERT_NE(image, nullptr);
  for (int y = 0; y < kHeight; ++y) {
    ASSERT_EQ(std::memcmp(image->row(y), shot[y].data(), std::size_t(kWidth) * 4), 0) << "row " << y;
  }
}

TEST_F(ViewportCaptureTest, RowsTheScreenshotLacksStayBlack) {
  // The screenshot has 27 rows, so rows 27 to 31 of the image have no source.
  Korb::Gs::setScreenShotSize(kWidth, kHeight - 5);
  const auto shot = screenShotRows();
  const std::unique_ptr<Rivo::Image> image = viewportImage();
  ASSERT_NE(image, nullptr);
  for (int y = 0; y < kHeight - 5; ++y) {
    ASSERT_EQ(rowOf(*image, y), shot[y]) << "row " << y;
  }
  for (int y = kHeight - 5; y < kHeight; ++y) {
    ASSERT_TRUE(allZero(image->row(y), std::size_t(kWidth) * 4)) << "row " << y;
  }
}

TEST_F(ViewportCaptureTest, NoneWithoutImageServicesOrAModelViewport) {
  Korb::Testkit::failOperation(L"getImageServices");
  EXPECT_EQ(viewportImage(), nullptr);
  // Lifted before the second half, so that the null there comes from the viewport and not from the
  // missing services.
  Korb::Testkit::clearFailures();
  ASSERT_EQ(nyedSetVarValue(L"TILEMODE", short{0}), 5100);
  EXPECT_EQ(viewportImage(), nullptr);
}

TEST_F(ViewportCaptureTest, WithoutDocumentThereIsNoContext) {
  nyDocManagerPtr()->closeDocument(document());
  std::unique_ptr<Rivo::Image> image;
  // Called directly, because the status is an error here, and the image must be left null.
  EXPECT_EQ(getViewportImage(&image), Korb::eNotApplicable);
  EXPECT_EQ(image, nullptr);
}

}  // namespace
