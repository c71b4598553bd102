// What a render renders: the current space over the viewport, or the crop window RENDERCROP asks
// for, clamped to the viewport.
#include "render/render_region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/ed/selection_sets.h"
#include "render/render_image_strings.h"
#include "render/render_strings.h"
#include "tests/render/render_road_test_support.h"

namespace {

using namespace RenderRoadTesting;
using Korb::Render::PixelRect;

// Drives RENDERCROP and RENDER through the command line of a scripted host and reads the resulting
// job's crop window, objects and image. Corners are queued as typed input before the command runs,
// and the fixture projects the same drawing points to pixels itself, so the expected window comes
// from the current view instead of fixed numbers. The scripted renderer is given its one-tile
// answer in SetUp, ahead of each test's render.
class RenderCropTest : public RenderRoadTest {
 protected:
  void SetUp() override {
    RenderRoadTest::SetUp();
    renderer->typicalRender({PixelRect{0, 0, 7, 7}}, statistics(1, 1, 1, 0.1f));
  }
  void corners(const wchar_t* first, const wchar_t* second) {
    type(first);
    if (second != nullptr) type(second);
  }
  // Where a drawing point lands in the viewport's pixels (y up).
  static NyGePoint2d viewportPixel(NyGePoint3d point) {
    // The projection counts rows down from the top of the window, but a crop window counts them up
    // from the bottom, so y is subtracted from the client height.
    NyGePoint2d pixel;
    EXPECT_TRUE(nygsWorldToWindowPixel(2, point, pixel));
    int left = 0, top = 0, right = 0, bottom = 0;
    nygsGetDrawingViewClientRect(left, top, right, bottom);
    return {pixel.x, (bottom - top) - pixel.y};
  }
};

TEST_F(RenderCropTest, TheCropWindowRendersWhatThePickedCornersSpan) {
  corners(L"-1.5,-1.5,0", L"1.5,1.5,2");
  host.run(L"RENDERCROP");
  ASSERT_EQ(context()->jobs().size(), 1u);
  const RenderJob* job = lastJob();
  const NyGePoint2d a = viewportPixel({-1.5, -1.5, 0});
  const NyGePoint2d b = viewportPixel({1.5, 1.5, 2});
  const RenderCropRect crop = job->cropRect();
  // The projected corners are fractions of a pixel while the window holds whole pixels, hence the
  // tolerance of one.
  EXPECT_NEAR(crop.left, std::min(a.x, b.x), 1.0);
  EXPECT_NEAR(crop.right, std::max(a.x, b.x), 1.0);
  EXPECT_NEAR(crop.top, std::max(a.y, b.y), 1.0);
  EXPECT_NEAR(crop.bottom, std::min(a.y, b.y), 1.0);
  // The image holds the window only, shown in the viewport where the window is.
  ASSERT_NE(job->image(), nullptr);
  // Both edges belong to the window, so a window from column 5 to column 20 would be 16 pixels
  // wide.
  EXPECT_EQ(job->image()->size().width, crop.right - crop.left + 1);
  EXPECT_EQ(job->image()->size().height, crop.top - crop.bottom + 1);
  EXPECT_EQ(job->renderGlobal().procedure(), NyDbRenderGlobal::kCrop);
  EXPECT_EQ(job->renderGlobal().destination(), NyDbRenderGlobal::kViewport);
  EXPECT_FALSE(job->renderGlobal().saveEnabled());
  const auto events = Korb::Testkit::events();
  EXPECT_EQ(count(events, L"gs.removeTemporaryGraphics:2"), 1);
  EXPECT_EQ(count(events, L"gs.updateDrawingView"), 1);
  EXPECT_EQ(windowCommands(),
            (std::vector<std::wstring>{L"RENDERSTART", L"RENDERWINDOWCLOSE", L"RENDEREND"}));
  EXPECT_EQ(Korb::heldSelectionSets(), 0u);
}

TEST_F(RenderCropTest, AWindowPartlyOutsideTheViewIsClampedToIt) {
  // A corner far to the right of and above what the view shows.
  corners(L"-1.5,-1.5,0", L"400,60,0");
  host.run(L"RENDERCROP");
  ASSERT_EQ(context()->jobs().size(), 1u);
  const RenderCropRect crop = lastJob()->cropRect();
  const NyGePoint2d near = viewportPixel({-1.5, -1.5, 0});
  EXPECT_NEAR(crop.left, near.x, 1.0);
  EXPECT_NEAR(crop.bottom, near.y, 1.0);
  // The window reaches past the right and the top of the viewport: the image stops at its edges.
  ASSERT_NE(lastJob()->image(), nullptr);
  // The last column of a 1280 pixel wide viewport is 1279, so the width is 1279 - left + 1, which
  // is 1280 - left; the height follows the same way from 720.
  EXPECT_EQ(lastJob()->image()->size().width, 1280 - crop.left);
  EXPECT_EQ(lastJob()->image()->size().height, 720 - crop.bottom);
}

TEST_F(RenderCropTest, EscapeAtACornerCancelsTheRender) {
  // The first pass types Escape at the first corner and nothing more; the second gives a valid
  // first corner and types Escape at the second.
  for (auto second : {static_cast<const wchar_t*>(nullptr), L"^C"}) {
    corners(second == nullptr ? L"^C" : L"0,0,0", second);
    host.run(L"RENDERCROP");
    EXPECT_TRUE(context()->jobs().empty());
    EXPECT_EQ(renderer->startCount(), 0);
    EXPECT_TRUE(contains(transcript(), resourceString(kStrRenderCancelled)));
  }
}

TEST_F(RenderCropTest, AWindowThatCrossesNothingHasNothingToRender) {
  // The fixture's box spans -1 to 1 in x and y, so a window on the ground from 5 to 5.5 misses it.
  corners(L"5,5,0", L"5.5,5.5,0");
  host.run(L"RENDERCROP");
  EXPECT_EQ(taskDialogIds(), std::vector<std::wstring>{L"Render.NoFacesToRender"});
  EXPECT_TRUE(contains(transcript(), resourceString(kStrRenderStopped)));
  EXPECT_TRUE(context()->jobs().empty());
  EXPECT_EQ(Korb::heldSelectionSets(), 0u);
}

TEST_F(RenderCropTest, TheWholeViewportIsRenderedWithoutACropWindowAndThePickFirstSetIsCleared) {
  const NyDbObjectId box = addBox(drawing(), {3, 3, 0}, {4, 4, 1});
  // Only this second box is selected beforehand, yet the job below must hold the whole model space
  // as its single object: the selection is dropped and does not narrow the render.
  Korb::setPickFirstSelection({box});
  setRenderOutput(context(), NyDbRenderGlobal::kViewport);
  host.run(L"RENDER");
  int left = 0, bottom = 0, right = 0, top = 0;
  nygsGetViewportInfo(2, left, bottom, right, top);
  // The crop window counts from the viewport's own corner, so its left and bottom are 0 whatever
  // the viewport's offset in the window.
  EXPECT_EQ(lastJob()->cropRect(), (RenderCropRect{0, top - bottom, right - left, 0}));
  ASSERT_EQ(lastJob()->objects().size(), 1u);
  EXPECT_EQ(lastJob()->objects()[0], drawing()->modelSpaceId());
  EXPECT_TRUE(Korb::pickFirstSelection().empty());
}

}  // namespace
