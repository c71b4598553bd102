// An image-based-lighting background in the scene a view renders: switched on, its picture and the
// viewport's tone reach the renderer and the default light stays off; switched off, or with a
// picture that is missing or no RGBE file, the scene is as without a background, and a picture that
// cannot be read is named on the command line.
#include "host/gs/drawing_scene.h"
#include "host/img/rgbe_file.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/temp_folder.h"
#include "hostapi/scene/background.h"
#include "hostapi/win/text.h"
#include "tests/host/gs/gsys_test_support.h"

using namespace GsysTest;

namespace {

class GsysEnvironment : public DrawingTest {
 protected:
  // The record's background: an environment of the picture, and the record's tone.
  void giveEnvironment(bool enabled, const std::wstring& picture, double brightness = 65) {
    NyDbObjectPointer<NyDbViewportTableRecord> viewport(drawing()->currentViewportTableRecordId(),
                                                        NyDb::kForWrite);
    auto* environment = new NyDbIBLBackground();
    environment->setEnable(enabled);
    environment->setIBLImageName(picture);
    NyDbObjectId id;
    ASSERT_EQ(drawing()->addNyDbObject(id, environment), Korb::eOk);
    environment->close();
    viewport->setBackground(id);
    NyGiPhotographicExposureParameters tone;
    tone.setBrightness(brightness);
    viewport->setToneOperatorParameters(tone);
  }

  Korb::Render::RenderScene scene() {
    Korb::Gs::DrawingSceneRequest request;
    request.drawables = {drawing()->modelSpaceId()};
    request.viewportId = drawing()->currentViewportTableRecordId();
    request.view.viewDirection = {0, -1, 0};
    request.view.up = {0, 0, 1};
    return Korb::Gs::buildDrawingScene(request);
  }

  std::wstring picture(const std::string& name) {
    Korb::Img::HdrImage image;
    image.width = 16;
    image.height = 8;
    image.rgb.assign(16 * 8 * 3, 0.5f);
    std::string error;
    EXPECT_TRUE(Korb::Img::writeRgbeFile(temp / name, image, error)) << error;
    return temp.hostPath(name);
  }

  Korb::Testkit::TempFolder temp;
};

}  // namespace

TEST_F(GsysEnvironment, AnEnvironmentSwitchedOnLightsTheSceneInTheViewportsTone) {
  addBox({0, 0, 0}, {1, 1, 1});
  giveEnvironment(true, picture("sky.hdr"), 75);
  const Korb::Render::RenderScene lit = scene();
  ASSERT_TRUE(lit.environment);
  EXPECT_EQ(lit.environment->image->width, 16);
  EXPECT_NEAR(lit.environment->tone.y, 2.0f, 1e-4f);  // one stop up
  EXPECT_TRUE(lit.lights.empty());                    // no default light beside it
}

TEST_F(GsysEnvironment, SwitchedOffOrUnreadableItLeavesTheSceneAsWithoutABackground) {
  Korb::Testkit::writeTextFile(temp / "not-a-picture.hdr", "#?PNG\n");
  const struct {
    bool enabled;
    std::wstring file;
    const wchar_t* message;  // null: nothing said
  } cases[] = {
      {false, picture("sky.hdr"), nullptr},
      {true, temp.hostPath("missing.hdr"), L"missing.hdr\" is not rendered: cannot be opened."},
      {true, temp.hostPath("not-a-picture.hdr"), L"is not rendered: not a Radiance RGBE picture."},
      {true, L"", L"is not rendered: no picture is named."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Korb::toUtf8(c.file));
    addBox({0, 0, 0}, {1, 1, 1});
    giveEnvironment(c.enabled, c.file);
    Korb::Testkit::clearTranscript();
    const Korb::Render::RenderScene unlit = scene();
    EXPECT_FALSE(unlit.environment);
    EXPECT_FLOAT_EQ(unlit.background.colour.r, Korb::Gs::kDrawingViewColour.r);
    EXPECT_EQ(unlit.lights.size(), 1u);  // the default light
    const std::wstring said = Korb::Testkit::transcript();
    if (c.message == nullptr) {
      EXPECT_TRUE(said.empty()) << Korb::toUtf8(said);
    } else {
      EXPECT_NE(said.find(c.message), std::wstring::npos) << Korb::toUtf8(said);
    }
  }
}

TEST_F(GsysEnvironment, TheFastShadedDrawLightsWithTheEnvironmentWithoutShadows) {
  addBox({0, 0, 0}, {1, 1, 1});
  giveEnvironment(true, picture("sky.hdr"));
  Korb::Gs::DrawingSceneRequest request;
  request.drawables = {drawing()->modelSpaceId()};
  request.viewportId = drawing()->currentViewportTableRecordId();
  request.shadows = false;
  const Korb::Render::RenderScene shaded = Korb::Gs::buildDrawingScene(request);
  ASSERT_TRUE(shaded.environment);
  EXPECT_FALSE(shaded.environment->castsShadows);
  EXPECT_TRUE(scene().environment->castsShadows);
}
