// The sun lights a render from where it stands at the drawing's date and place: a wall running
// north to south shades the ground west of it in the morning and east of it in the afternoon.
#include "host/gs/raycast/render_camera.h"
#include "host/gs/view_camera.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/graphics_kernel.h"
#include "hostapi/gs/gs_manager.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/scene/background.h"
#include "hostapi/scene/sun.h"
#include "tests/host/gs/gsys_test_support.h"

using namespace GsysTest;

namespace {

// Renders a ground slab and a wall under a sun whose date and hour are set in the drawing, then
// compares pixels to see where light, shadow and sky fall. The fixture builds the scene, stores
// the sun on the current viewport record and acquires a rendering kernel; the tests share that
// kernel and the sun's id. A test changes the sun or the background, closes those records, then
// renders through a view into an image. Points of the drawing are matched to pixels through the
// camera of the viewport record.
constexpr int kWidth = 120;
constexpr int kHeight = 90;

class GsysSunShadow : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // The sun's height and bearing depend on these variables as well as on its date, so they are
    // pinned: at longitude 0 and time zone 0 the clock runs close to solar time, and a north
    // direction of 0 makes y north, along the wall.
    ASSERT_EQ(nyedSetVarValue(L"LATITUDE", 51.5), RTNORM);
    ASSERT_EQ(nyedSetVarValue(L"LONGITUDE", 0.0), RTNORM);
    ASSERT_EQ(nyedSetVarValue(L"TIMEZONE", 0), RTNORM);
    ASSERT_EQ(nyedSetVarValue(L"NORTHDIRECTION", 0.0), RTNORM);
    addBox({-6, -6, -0.1}, {6, 6, 0}, addMaterial(L"Ground", {200, 200, 200}));
    addBox({-0.2, -4, 0}, {0.2, 4, 3}, addMaterial(L"Wall", {200, 200, 200}));
    lookFrom({0, -6, 8}, {0, 0, 0});
    NyDbObjectPointer<NyDbViewportTableRecord> viewport(drawing()->currentViewportTableRecordId(),
                                                        NyDb::kForWrite);
    auto* sun = new NyDbSun();
    sun->setOn(true);
    // setSun fills in sunId, by which the tests reopen the sun later; the raw pointer is not used
    // again after its close.
    ASSERT_EQ(viewport->setSun(sunId, sun), Korb::eOk);
    sun->close();
    manager = nygsGetGsManager();
    kernel = manager->acquireGraphicsKernel(NyGsKernelDescriptor::k3DGlarionRendering);
    ASSERT_NE(kernel, nullptr);
  }
  void TearDown() override { manager->releaseGraphicsKernel(kernel); }

  // A sky of the sun as the view's background; its id.
  NyDbObjectId addSkyBackground() {
    auto* sky = new NyDbSkyBackground();
    // The sky holds the sun's id rather than a copy of its hour, so a later renderAt changes the
    // sky as well as the light.
    EXPECT_EQ(sky->setSunId(sunId), Korb::eOk);
    NyDbObjectId id;
    EXPECT_EQ(drawing()->addNyDbObject(id, sky), Korb::eOk);
    sky->close();
    NyDbObjectPointer<NyDbViewportTableRecord> viewport(drawing()->currentViewportTableRecordId(),
                                                        NyDb::kForWrite);
    EXPECT_EQ(viewport->setBackground(id), Korb::eOk);
    return id;
  }

  // Sets the hour on a fixed day, 20 June 2024, and renders. The inner block closes the sun before
  // renderNow starts, so the render does not meet a record still open for write.
  std::unique_ptr<Rivo::Image> renderAt(int hour) {
    {
      NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForWrite);
      if (sun.openStatus() != Korb::eOk) return renderNow();  // an erased sun stands nowhere
      NyDbDate date;
      date.setDate(6, 20, 2024);
      date.setTime(hour, 0, 0);
      EXPECT_EQ(sun->setDateTime(date), Korb::eOk);
    }
    return renderNow();
  }

  std::unique_ptr<Rivo::Image> renderNow() {
    NyGsView* view = manager->createViewportView(kernel, 2, nygsViewportId(2));
    view->setViewport(NyGsDCRect{0, 0, kWidth - 1, kHeight - 1});
    {
      NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(drawing()->modelSpaceId(), NyDb::kForRead);
      EXPECT_TRUE(view->add(modelSpace.object(), manager->getDBModel(kernel)));
    }
    auto image = makeImage(kWidth, kHeight);
    RecordingRenderMonitor monitor;
    EXPECT_TRUE(view->renderToImage(image.get(), nullptr, &monitor, {0, 0, kWidth - 1, kHeight - 1}));
    // renderToImage can return while the render is still running, so the image and the monitor
    // have to outlive this wait.
    EXPECT_TRUE(waitForEnd(monitor));
    return image;
  }

  double brightness(const Rivo::Image& image, NyGePoint3d point) {
    NyDbObjectPointer<NyDbAbstractViewTableRecord> record(nygsViewportId(2), NyDb::kForRead);
    const Korb::Render::ViewParameters view =
        Korb::Gs::cameraOfViewRecord(*record.object()).parameters(kWidth, kHeight);
    double x = 0, y = 0;
    EXPECT_TRUE(Korb::Render::Camera::create(view, {}, 0)->project({point.x, point.y, point.z}, x, y));
    // The projection counts y up from the bottom and the image counts rows from the top: y = 0.5
    // gives row 89, the last one.
    return luminanceAt(image, int(x), kHeight - 1 - int(y));
  }

  NyDbObjectId sunId;
  NyGsManager* manager = nullptr;
  NyGsGraphicsKernel* kernel = nullptr;
};

}  // namespace

TEST_F(GsysSunShadow, TheWallsShadowMovesFromWestToEastBetweenNineAndThree) {
  // The wall is 3 high. At nine and at three on this day the sun stands about 45 degrees up and
  // throws a shadow some 2.7 units across, so a point 1.5 from the wall's middle lies well inside
  // it.
  const NyGePoint3d west{-1.5, 0, 0}, east{1.5, 0, 0};
  const auto morning = renderAt(9);
  const auto afternoon = renderAt(15);
  EXPECT_GT(brightness(*morning, east), brightness(*morning, west) + 40);
  EXPECT_GT(brightness(*afternoon, west), brightness(*afternoon, east) + 40);
}

TEST_F(GsysSunShadow, TheSunBelowTheHorizonLightsNothing) {
  // South-east of the wall: at noon the sun is in the south and the shadow falls northward, which
  // leaves this point lit.
  const NyGePoint3d ground{3, -3, 0};
  const double noon = brightness(*renderAt(12), ground);
  const double night = brightness(*renderAt(23), ground);
  {
    NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForWrite);
    ASSERT_EQ(sun->setIntensity(0), Korb::eOk);  // on, and giving no light: the ambient term alone
  }
  EXPECT_NEAR(night, brightness(*renderAt(23), ground), 1);
  EXPECT_LT(night, noon / 3);  // nor does the default light stand in
}

TEST_F(GsysSunShadow, ASkyBackgroundShowsTheSkyOfItsSun) {
  addSkyBackground();
  lookFrom({0, -6, -1}, {0, 0, 6});  // from below the wall's top, looking up past it
  const auto day = renderAt(12);
  const auto top = pixelAt(*day, kWidth / 2, 0);
  EXPECT_GT(top.b, top.r + 20);  // a blue sky, not the gradient's or the view's colour
  const auto night = renderAt(23);
  EXPECT_EQ(pixelAt(*night, kWidth / 2, 0).b, 0);  // the default night colour, black
}

TEST_F(GsysSunShadow, ASkyWhoseSunIsErasedShowsItsGradient) {
  const NyDbObjectId sky = addSkyBackground();
  lookFrom({0, -6, -1}, {0, 0, 6});
  {
    NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForWrite);
    ASSERT_EQ(sun->erase(), Korb::eOk);
  }
  NyGsBackgroundDescription gradient;
  {
    NyDbObjectPointer<NyDbSkyBackground> background(sky, NyDb::kForRead);
    NyGsSkyDescription description;
    // With its sun gone the sky has no description to give, yet the same object still describes a
    // gradient, and that is what the render is compared with.
    EXPECT_FALSE(background->skyDescription(description));
    gradient = background->backgroundDescription();
  }
  const auto image = renderNow();
  const auto top = pixelAt(*image, kWidth / 2, 0);
  EXPECT_NEAR(top.b, gradient.top.blue * 255, 2);
}

TEST_F(GsysSunShadow, AViewsOwnBackgroundNoneHidesTheViewportsSky) {
  addSkyBackground();
  lookFrom({0, -6, -1}, {0, 0, 6});
  NyGsView* view = manager->createViewportView(kernel, 2, nygsViewportId(2));
  view->setViewport(NyGsDCRect{0, 0, kWidth - 1, kHeight - 1});
  EXPECT_FALSE(view->hasOwnBackground());
  // A null id is a choice in itself, no background, and differs from never calling setBackground,
  // which leaves the viewport's sky in force.
  view->setBackground(NyDbObjectId());
  EXPECT_TRUE(view->hasOwnBackground());
  {
    NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(drawing()->modelSpaceId(), NyDb::kForRead);
    ASSERT_TRUE(view->add(modelSpace.object(), manager->getDBModel(kernel)));
  }
  auto image = makeImage(kWidth, kHeight);
  RecordingRenderMonitor monitor;
  ASSERT_TRUE(view->renderToImage(image.get(), nullptr, &monitor, {0, 0, kWidth - 1, kHeight - 1}));
  ASSERT_TRUE(waitForEnd(monitor));
  const auto top = pixelAt(*image, kWidth / 2, 0);
  EXPECT_EQ(top.r, 33);  // the drawing view's own colour
  EXPECT_EQ(top.b, 48);
}

// A view of no viewport record given a sky, as a preview renders: the sky shows, and its sun lights
// the ground (the default light would light it the same by day and by night).
TEST_F(GsysSunShadow, AViewWithoutAViewportIsLitByTheSunOfItsSky) {
  const NyDbObjectId sky = addSkyBackground();
  auto renderPreview = [&](int hour) {
    {
      NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForWrite);
      NyDbDate date;
      date.setDate(6, 20, 2024);
      date.setTime(hour, 0, 0);
      EXPECT_EQ(sun->setDateTime(date), Korb::eOk);
    }
    // createView ties the view to no viewport record, so the camera and background are given by
    // hand and the sky is what leads the render to the sun.
    NyGsView* view = kernel->createView();
    view->setViewport(NyGsDCRect{0, 0, kWidth - 1, kHeight - 1});
    view->setView({0, -12, 4}, {0, 0, 3}, {0, 0, 1}, 8, 6, NyGsView::kPerspective);
    view->setBackground(sky);
    {
      NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(drawing()->modelSpaceId(), NyDb::kForRead);
      EXPECT_TRUE(view->add(modelSpace.object(), manager->getDBModel(kernel)));
    }
    auto image = makeImage(kWidth, kHeight);
    RecordingRenderMonitor monitor;
    EXPECT_TRUE(view->renderToImage(image.get(), nullptr, &monitor, {0, 0, kWidth - 1, kHeight - 1}));
    EXPECT_TRUE(waitForEnd(monitor));
    kernel->deleteView(view);
    return image;
  };
  const auto noon = renderPreview(12);
  const auto night = renderPreview(23);
  const auto top = pixelAt(*noon, kWidth / 2, 0);
  EXPECT_GT(top.b, top.r + 20);
  // Row 45 lies half a pixel below the middle, so its ray dips just under the target at z = 3 and
  // meets the wall's top face, which the noon sun lights from above.
  const double litWall = luminanceAt(*noon, kWidth / 2, kHeight / 2);
  EXPECT_GT(litWall, luminanceAt(*night, kWidth / 2, kHeight / 2) * 3);
}

// The drawing view's own shaded draw shows the sky too, as a render does.
TEST_F(GsysSunShadow, TheShadedViewportShowsTheSky) {
  addSkyBackground();
  lookFrom({0, -6, -1}, {0, 0, 6});
  {
    NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForWrite);
    NyDbDate date;
    date.setDate(6, 20, 2024);
    date.setTime(12, 0, 0);
    ASSERT_EQ(sun->setDateTime(date), Korb::eOk);
  }
  const std::unique_ptr<NyGsScreenShot> shot = nygsGetScreenShot(2);
  ASSERT_NE(shot, nullptr);
  // Four bytes to a pixel, blue first. The shot has a size of its own, so the middle column comes
  // from its width and not from kWidth.
  const std::uint8_t* top = shot->row(0) + 4 * (shot->width() / 2);
  EXPECT_GT(top[0], top[2] + 20);  // blue over red: the sky, not the view's grey
}
