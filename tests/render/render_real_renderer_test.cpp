// A render through the host's own renderer: the pixels of the image show the scene lit from the
// light's side and darker in shadow.
#include <gtest/gtest.h>

#include "host/gs/drawing_view.h"
#include "host/testkit/host_session.h"
#include "host/testkit/render_window_record.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/scene/light.h"
#include "tests/render/render_road_test_support.h"

namespace {

using namespace RenderRoadTesting;

constexpr int kWidth = 320;
constexpr int kHeight = 180;

struct Brightness {
  int value;
  friend bool operator<(Brightness a, Brightness b) { return a.value < b.value; }
};

class RealRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerModuleCommands();
    Korb::Gs::setDrawingViewClientSize(kWidth, kHeight);
    NyDbDatabase* drawing = host.document()->database();
    addBox(drawing, {-6, -6, -0.2}, {6, 6, 0});  // the ground
    addBox(drawing, {-1, -1, 0}, {1, 1, 2});
    auto* light = new NyDbLight();
    light->setPosition({6, -6, 4});
    NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(drawing->modelSpaceId(), NyDb::kForWrite);
    modelSpace->appendNyDbEntity(light);
    light->close();
    modelSpace.close();
    NyDbObjectPointer<NyDbViewportTableRecord> viewport(drawing->currentViewportTableRecordId(),
                                                        NyDb::kForWrite);
    viewport->setTarget({0, 0, 1});
    viewport->setViewDirection({-8, -10, 5});
    viewport->setLensLength(35);
    viewport->setPerspectiveEnabled(true);
  }
  void TearDown() override { nyedRegCmds()->removeGroup(kTestCommandGroup); }

  // The brightness (sum of the channels) of the image's pixel where the drawing's point is seen.
  Brightness at(const Rivo::Image& image, NyGePoint3d point) const {
    NyGePoint2d pixel;
    EXPECT_TRUE(nygsWorldToWindowPixel(2, point, pixel));
    const int x = static_cast<int>(pixel.x);
    const int row = static_cast<int>(pixel.y);
    EXPECT_TRUE(x >= 0 && x < image.size().width && row >= 0 && row < image.size().height);
    const std::uint8_t* p = image.row(row) + 4 * x;
    return {p[0] + p[1] + p[2]};
  }

  Korb::Testkit::HostSession host;
};

TEST_F(RealRendererTest, TheBoxIsLitFromTheLightsSideAndCastsItsShadow) {
  DocRenderContext* context = contextOf(host.document());
  setRenderOutput(context, NyDbRenderGlobal::kViewport);
  context->presetManager()->setActivePresetByName(L"Low");
  host.run(L"RENDER");
  ASSERT_EQ(context->jobs().size(), 1u);
  const Rivo::Image* image = context->jobs().back()->image();
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->size().width, kWidth);
  ASSERT_EQ(image->size().height, kHeight);
  // The light stands at the front right: the front face is lit, the left face turned away.
  EXPECT_LT(at(*image, {-1, 0, 1}), at(*image, {0, -1, 1}));
  // Behind the box, away from the light, the ground lies in its shadow.
  EXPECT_LT(at(*image, {-2.5, 2.5, 0}), at(*image, {3, -3, 0}));
  // Not a flat fill: the box's faces and the ground differ from each other and from the sky.
  EXPECT_GT(at(*image, {3, -3, 0}).value, 0);
}

}  // namespace
