// What the ray caster draws: light and shadow, background, crop windows, materials and views.
#include <gtest/gtest.h>

#include "host/testkit/render_test_scenes.h"
#include "tests/host/gs/raycast/render_test_support.h"

using namespace RenderTest;
using Korb::Testkit::boxOnGroundScene;
using Korb::Testkit::boxOnGroundView;

namespace {

// Renders a small scene of a box on the ground and checks pixels at chosen places. Each test takes
// a fresh request from boxRequest, alters one aspect and moves it into render, which draws into
// its own image. Points of the scene reach pixels through project, whose frame points count y
// upwards, while image rows count from the top; brightnessAt and framePixel make that flip. Most
// checks compare brightness with a margin, and exact bytes are demanded where shading plays no
// part or where two renders must agree.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

RenderRequest boxRequest() {
  RenderRequest request;
  request.scene = boxOnGroundScene();
  request.view = boxOnGroundView(kWidth, kHeight);
  // Level 4 means a grid of 2 x 2 samples per pixel.
  request.settings.level = 4;
  request.settings.threadCount = 4;
  // 160 x 120 pixels give 10 columns and 8 rows of tiles; the bottom row is only 8 pixels high, so
  // each render also covers cut tiles.
  request.settings.tileSide = 16;
  return request;
}

const Vec3d kFrontFace{0, -1, 1};  // faces the light
const Vec3d kLeftFace{-1, 0, 1};   // turned away from it
const Vec3d kShadowedGround{-3, 3, 0};
const Vec3d kLitGround{3, -4, 0};

// Gives a colour that must come back as the same bytes: 204 / 255 = 0.8 is expected to be written
// as 204 again.
Rgb exact(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f};
}

}  // namespace

TEST(RendererPixels, FaceTowardsTheLightIsBrighterThanTheFaceAway) {
  const Rendered out = render(boxRequest());
  ASSERT_EQ(out.outcome, kRenderFinished);
  // The request was moved into render, so the view is built anew from the same size; another size
  // would send project to the wrong pixels.
  const ViewParameters view = boxOnGroundView(kWidth, kHeight);
  const double lit = brightnessAt(out.image, project(view, kFrontFace));
  const double away = brightnessAt(out.image, project(view, kLeftFace));
  EXPECT_GT(lit, away + 40) << "lit " << lit << " away " << away;
}

TEST(RendererPixels, GroundInTheBoxShadowIsDarker) {
  const ViewParameters view = boxOnGroundView(kWidth, kHeight);
  const Rendered out = render(boxRequest());
  const double shadowed = brightnessAt(out.image, project(view, kShadowedGround));
  const double lit = brightnessAt(out.image, project(view, kLitGround));
  EXPECT_LT(shadowed, lit * 0.5) << "shadowed " << shadowed << " lit " << lit;

  RenderRequest noShadows = boxRequest();
  // The control: the same ground point without shadows must be over three times as bright, which
  // shows that the darkness above came from the shadow and not from distance or angle.
  noShadows.scene.lights[0].castsShadows = false;
  const Rendered unshadowed = render(std::move(noShadows));
  EXPECT_GT(brightnessAt(unshadowed.image, project(view, kShadowedGround)), shadowed * 3);
}

TEST(RendererPixels, BackgroundShowsExactlyWhereNothingIsHit) {
  RenderRequest request = boxRequest();
  request.scene.background.colour = exact(51, 102, 204);
  const Rendered out = render(std::move(request));
  // Bgra lists blue first, so the colour 51, 102, 204 reads 204, 102, 51 here. Pixel (0, 0) is the
  // top left corner, where this view sees only sky.
  EXPECT_EQ(out.image.pixel(0, 0), (Bgra{204, 102, 51, 255}));
  EXPECT_EQ(out.image.pixel(kWidth - 1, 0), (Bgra{204, 102, 51, 255}));
  // The box is not background.
  EXPECT_NE(framePixel(out.image, project(boxOnGroundView(kWidth, kHeight), kFrontFace)),
            (Bgra{204, 102, 51, 255}));
}

TEST(RendererPixels, ThreeColourGradientRunsFromTopThroughMiddleToBottom) {
  RenderRequest request = boxRequest();
  // viewDirection points from the target back to the eye, so the eye is at height 20 - 10 = 10 and
  // looks straight up.
  request.view.viewDirection = {0, 0, -10};  // looking up into the sky: no geometry in sight
  request.view.target = {0, 0, 20};
  request.scene.background.kind = BackgroundKind::ThreeColourGradient;
  request.scene.background.top = exact(255, 0, 0);
  request.scene.background.middle = exact(0, 255, 0);
  request.scene.background.bottom = exact(0, 0, 255);
  const Rendered out = render(std::move(request));
  const Bgra top = out.image.pixel(kWidth / 2, 0);
  const Bgra middle = out.image.pixel(kWidth / 2, kHeight / 2);
  const Bgra bottom = out.image.pixel(kWidth / 2, kHeight - 1);
  // The limits leave a few steps of room because a pixel is sampled inside its area, never right
  // on the edge of the gradient.
  EXPECT_GT(top.r, 245);
  EXPECT_LT(top.b, 10);
  EXPECT_GT(middle.g, 245);
  EXPECT_GT(bottom.b, 245);
  EXPECT_LT(bottom.r, 10);
}

TEST(RendererPixels, CropRegionRendersTheSamePixelsAsTheWholeFrame) {
  const Rendered whole = render(boxRequest());
  // Both edges are inclusive: 109 - 50 + 1 = 60 pixels wide and 79 - 30 + 1 = 50 high.
  const PixelRect region{50, 30, 109, 79};  // y up from the bottom

  // A target of the region's size.
  RenderRequest cropped = boxRequest();
  cropped.region = region;
  RenderImage part(int(region.width()), int(region.height()));
  cropped.target = part.target();
  RecordingRenderMonitor monitor;
  Renderer renderer;
  ASSERT_EQ(renderAndWait(renderer, std::move(cropped), monitor), kRenderFinished);
  for (int y = 0; y < part.height(); ++y) {
    for (int x = 0; x < part.width(); ++x) {
      // Row 0 of the part is the region's top, frame y 79, which is row 120 - 1 - 79 = 40 of the
      // whole image. Exact equality holds only if samples depend on the pixel's place in the
      // frame, not on the region or its tiles.
      ASSERT_EQ(part.pixel(x, y), whole.image.pixel(region.x0 + x, kHeight - 1 - region.y1 + y))
          << x << "," << y;
    }
  }
  for (const RenderNotice& n : monitor.notices()) {
    if (n.kind != RenderNotice::Tile) continue;
    // Tile notices give frame coordinates, not coordinates relative to the region.
    EXPECT_TRUE(region.contains({n.x0, n.y0, n.x1, n.y1}));
  }

  // A target of the frame's size: pixels outside the region stay as they were.
  RenderRequest framed = boxRequest();
  framed.region = region;
  RenderImage full(kWidth, kHeight);
  const Bgra marker{1, 2, 3, 4};
  full.fill(marker);
  framed.target = full.target();
  ASSERT_EQ(renderAndWait(renderer, std::move(framed), monitor), kRenderFinished);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int frameY = kHeight - 1 - y;
      // The region counts y from the bottom, hence the test on frameY rather than on the image row
      // y.
      const bool inside = x >= region.x0 && x <= region.x1 && frameY >= region.y0 && frameY <= region.y1;
      ASSERT_EQ(full.pixel(x, y), inside ? whole.image.pixel(x, y) : marker) << x << "," << y;
    }
  }
}

TEST(RendererPixels, DiffuseTextureReplacesTheColourWhereTheMeshHasUvs) {
  auto green = std::make_shared<Texture>();
  green->width = 2;
  green->height = 2;
  // All four texels are green, so the result does not depend on how UVs map to texels.
  green->rgba = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
  RenderRequest request = boxRequest();
  request.scene.materials[0].diffuse = {1, 0, 0};
  request.scene.materials[0].diffuseMap = green;  // the ground has UVs
  request.scene.materials[1].diffuseMap = green;  // the box has none
  const ViewParameters view = request.view;
  const Rendered out = render(std::move(request));
  const Bgra ground = framePixel(out.image, project(view, kLitGround));
  EXPECT_GT(ground.g, 100);
  // Zero red shows that the map replaces the red diffuse colour; a product or mix of the two could
  // not give green without red.
  EXPECT_EQ(ground.r, 0);
  const Bgra box = framePixel(out.image, project(view, kFrontFace));
  EXPECT_GT(box.r, box.g);
}

TEST(RendererPixels, InvisibleSurfacesShowWhatLiesBehindAndCastNoShadow) {
  RenderRequest see = boxRequest();
  see.scene.materials[1].opacity = 0;
  RenderRequest without = boxRequest();
  // The box is the last mesh, so this leaves the ground alone.
  without.scene.meshes.pop_back();
  const Rendered a = render(std::move(see));
  const Rendered b = render(std::move(without));
  EXPECT_LT(meanDifference(a.image, b.image), 0.5);  // the scenes differ in extent only

  RenderRequest half = boxRequest();
  half.scene.materials[1].opacity = 0.5f;
  const Rendered c = render(std::move(half));
  const Rendered opaque = render(boxRequest());
  const ViewParameters view = boxOnGroundView(kWidth, kHeight);
  const double shadowHalf = brightnessAt(c.image, project(view, kShadowedGround));
  // A half opaque box must cast a shadow between the full one and none, at least 20 of 255 steps
  // away from either.
  EXPECT_GT(shadowHalf, brightnessAt(opaque.image, project(view, kShadowedGround)) + 20);
  EXPECT_LT(shadowHalf, brightnessAt(b.image, project(view, kShadowedGround)) - 20);
}

TEST(RendererPixels, SpotLightsLightTheirConeOnly) {
  RenderRequest request = boxRequest();
  request.scene.meshes.pop_back();  // ground only
  Light& spot = request.scene.lights[0];
  spot.kind = LightKind::Spot;
  spot.position = {4, 2, 5};
  spot.direction = {0, 0, -1};
  // Both angles are full cone angles in radians, so the half angle sets the radius: 5 * tan(0.4 /
  // 2) is about 1.0 for the hotspot and 5 * tan(0.5 / 2) about 1.3 for the falloff.
  spot.hotspot = 0.4;
  spot.falloff = 0.5;  // radius of the falloff cone on the ground: about 1.3
  const ViewParameters view = request.view;
  const Rendered out = render(std::move(request));
  EXPECT_GT(brightnessAt(out.image, project(view, {4, 2, 0})), 150);
  // This point is 4 units from the centre of the cone, well past its edge.
  EXPECT_LT(brightnessAt(out.image, project(view, {4, -2, 0})), 40);
}

TEST(RendererPixels, ParallelViewFromAboveSeesTheBoxTopInTheMiddle) {
  RenderRequest request = boxRequest();
  request.view.perspective = false;
  request.view.target = {0, 0, 0};
  request.view.viewDirection = {0, 0, 1};
  request.view.up = {0, 1, 0};
  // 120 rows over 8 units make 15 pixels per unit, so the box covers 15 rows on either side of the
  // centre. Pixels are picked by hand because project divides by depth and needs a lens.
  request.view.fieldHeight = 8;  // the box's 2 units are a quarter of the height
  request.scene.lights[0].position = {0, 0, 10};
  const Rendered out = render(std::move(request));
  const Bgra centre = out.image.pixel(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, 2 * centre.g);                                  // the red box
  const Bgra beside = out.image.pixel(kWidth / 2, kHeight / 2 - 25);  // 1.67 units away: ground
  EXPECT_NEAR(beside.r, beside.g, 3);
}

TEST(RendererPixels, FarFromTheOriginTheSceneRendersAsNearIt) {
  // A float near 3.0e7 can only step by 2, the width of the whole box, so the scene survives this
  // shift only if coordinates stay in double until they are taken relative to something near.
  const Vec3d shift{3.0e7, -2.0e7, 1.0e3};
  RenderRequest far = boxRequest();
  for (Mesh& mesh : far.scene.meshes) {
    for (Vec3d& v : mesh.vertices) v = v + shift;
  }
  far.scene.lights[0].position = far.scene.lights[0].position + shift;
  // Only the target moves: viewDirection is an offset from it and carries the eye along.
  far.view.target = far.view.target + shift;
  const Rendered a = render(std::move(far));
  const Rendered b = render(boxRequest());
  EXPECT_LT(meanDifference(a.image, b.image), 1.0);
}
