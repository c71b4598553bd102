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
#include "hostapi/scene/sun.h"
#include "tests/host/gs/gsys_test_support.h"

using namespace GsysTest;

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 90;

class GsysSunShadow : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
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
    ASSERT_EQ(viewport->setSun(sunId, sun), Korb::eOk);
    sun->close();
    manager = nygsGetGsManager();
    kernel = manager->acquireGraphicsKernel(NyGsKernelDescriptor::k3DGlarionRendering);
    ASSERT_NE(kernel, nullptr);
  }
  void TearDown() override { manager->releaseGraphicsKernel(kernel); }

  std::unique_ptr<Rivo::Image> renderAt(int hour) {
    {
      NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForWrite);
      NyDbDate date;
      date.setDate(6, 20, 2024);
      date.setTime(hour, 0, 0);
      EXPECT_EQ(sun->setDateTime(date), Korb::eOk);
    }
    NyGsView* view = manager->createViewportView(kernel, 2, nygsViewportId(2));
    view->setViewport(NyGsDCRect{0, 0, kWidth - 1, kHeight - 1});
    {
      NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(drawing()->modelSpaceId(), NyDb::kForRead);
      EXPECT_TRUE(view->add(modelSpace.object(), manager->getDBModel(kernel)));
    }
    auto image = makeImage(kWidth, kHeight);
    RecordingRenderMonitor monitor;
    EXPECT_TRUE(view->renderToImage(image.get(), nullptr, &monitor, {0, 0, kWidth - 1, kHeight - 1}));
    EXPECT_TRUE(waitForEnd(monitor));
    return image;
  }

  double brightness(const Rivo::Image& image, NyGePoint3d point) {
    NyDbObjectPointer<NyDbAbstractViewTableRecord> record(nygsViewportId(2), NyDb::kForRead);
    const Korb::Render::ViewParameters view =
        Korb::Gs::cameraOfViewRecord(*record.object()).parameters(kWidth, kHeight);
    double x = 0, y = 0;
    EXPECT_TRUE(Korb::Render::Camera::create(view, {}, 0)->project({point.x, point.y, point.z}, x, y));
    return luminanceAt(image, int(x), kHeight - 1 - int(y));
  }

  NyDbObjectId sunId;
  NyGsManager* manager = nullptr;
  NyGsGraphicsKernel* kernel = nullptr;
};

}  // namespace

TEST_F(GsysSunShadow, TheWallsShadowMovesFromWestToEastBetweenNineAndThree) {
  const NyGePoint3d west{-1.5, 0, 0}, east{1.5, 0, 0};
  const auto morning = renderAt(9);
  const auto afternoon = renderAt(15);
  EXPECT_GT(brightness(*morning, east), brightness(*morning, west) + 40);
  EXPECT_GT(brightness(*afternoon, west), brightness(*afternoon, east) + 40);
}
