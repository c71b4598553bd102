// Image-based lighting in the renderer: the environment's light gathered into distant lights (a
// uniform one lights every way alike, a brighter side lights its side), what the camera sees where
// rays leave the scene, and the tone of the view on all of it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "host/gs/raycast/render_colour.h"
#include "host/gs/raycast/render_environment.h"
#include "host/gs/raycast/render_sampling.h"
#include "host/testkit/render_test_scenes.h"
#include "tests/host/gs/raycast/render_test_support.h"

namespace {

using namespace RenderTest;

// A picture whose radiance is the function of the direction each pixel looks.
template <typename Radiance>
std::shared_ptr<Korb::Img::HdrImage> pictureOf(int width, int height, Radiance radiance) {
  auto image = std::make_shared<Korb::Img::HdrImage>();
  image->width = width;
  image->height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Vec3 r = radiance(environmentDirection((x + 0.5) / width, (y + 0.5) / height));
      image->rgb.insert(image->rgb.end(), {r.x, r.y, r.z});
    }
  }
  return image;
}

Environment uniform(float radiance) {
  return {pictureOf(128, 64, [&](Vec3d) { return Vec3{radiance, radiance, radiance}; })};
}

// What a white surface facing the way receives, as the shader counts it (before shadows).
Vec3 irradianceFacing(const PreparedEnvironment& environment, Vec3 normal) {
  Vec3 sum;
  for (const EnvironmentLight& light : environment.lights()) {
    sum += light.radiance * std::max(dot(normal, light.towardsLight), 0.0f);
  }
  return sum;
}

TEST(Environment, DirectionsAndPictureCoordinatesAreEachOthersInverse) {
  const struct {
    Vec3 direction;
    float u, v;
  } cases[] = {{{1, 0, 0}, 0, 0.5f},      {{0, 1, 0}, 0.25f, 0.5f}, {{-1, 0, 0}, 0.5f, 0.5f},
               {{0, -1, 0}, 0.75f, 0.5f}, {{0, 0, 1}, 0, 0},        {{1, 0, -1}, 0, 0.75f}};
  for (const auto& c : cases) {
    float u = -1, v = -1;
    environmentCoordinates(c.direction, u, v);
    EXPECT_NEAR(u, c.u, 1e-5);
    EXPECT_NEAR(v, c.v, 1e-5);
    const Vec3 back = toFloat(environmentDirection(u, v));
    EXPECT_GT(dot(back, normalized(c.direction)), 0.9999f);
  }
}

TEST(Environment, AUniformEnvironmentLightsEveryFacingAlike) {
  const PreparedEnvironment environment(uniform(1));
  EXPECT_LE(environment.lights().size(), size_t(kEnvironmentLightCount));
  // All of its light is kept: radiance 1 over the whole sphere.
  Vec3 all;
  for (const EnvironmentLight& light : environment.lights()) all += light.radiance;
  EXPECT_NEAR(all.x * M_PI, 4 * M_PI, 1e-3);
  for (const Vec3 normal :
       {Vec3{0, 0, 1}, Vec3{0, 0, -1}, Vec3{1, 0, 0}, Vec3{0, -1, 0}, normalized(Vec3{1, 1, 1})}) {
    // A white surface under a white sky of radiance 1 shows 1.
    const Vec3 received = irradianceFacing(environment, normal);
    EXPECT_NEAR(received.x, 1.0f, 0.06f) << normal.x << "," << normal.y << "," << normal.z;
    EXPECT_NEAR(received.y, received.x, 1e-4f);
  }
}

TEST(Environment, ABrighterSideLightsThatSideAndASunIsOneLight) {
  const PreparedEnvironment sided({pictureOf(128, 64, [](Vec3d d) {
    return d.x > 0 ? Vec3{2, 2, 2} : Vec3{0.2f, 0.2f, 0.2f};
  })});
  EXPECT_GT(irradianceFacing(sided, {1, 0, 0}).x, 5 * irradianceFacing(sided, {-1, 0, 0}).x);

  // A small bright disc takes most of the light; its regions merge into one light towards it.
  const Vec3d sun = normalized(Vec3d{1, 1, 1});
  const PreparedEnvironment sunny({pictureOf(256, 128, [&](Vec3d d) {
    return dot(d, sun) > std::cos(2 * M_PI / 180) ? Vec3{5000, 5000, 5000} : Vec3{0.1f, 0.1f, 0.1f};
  })});
  int towardsSun = 0;
  for (const EnvironmentLight& light : sunny.lights()) {
    if (dot(light.towardsLight, toFloat(sun)) > 0.999f) ++towardsSun;
  }
  EXPECT_EQ(towardsSun, 1);
}

TEST(Environment, TheToneScalesByStopsAndAWhitePointWarmerThanDaylightTurnsBlueUp) {
  const Vec3 neutral = toneOf(65, 6500);
  EXPECT_NEAR(neutral.x, 1, 1e-4);
  EXPECT_NEAR(neutral.y, 1, 1e-4);
  EXPECT_NEAR(neutral.z, 1, 1e-4);
  EXPECT_NEAR(toneOf(75, 6500).y, 2, 1e-4);
  EXPECT_NEAR(toneOf(45, 6500).y, 0.25, 1e-4);
  const Vec3 warm = toneOf(65, 3000);  // a warm light shows white when blue is raised
  EXPECT_GT(warm.z, warm.x);
  const Vec3 cool = toneOf(65, 12000);
  EXPECT_GT(cool.x, cool.z);
}

RenderRequest environmentRequest(Environment environment) {
  RenderRequest request;
  request.scene = Korb::Testkit::boxOnGroundScene();
  request.scene.lights.clear();
  request.scene.ambient = {0, 0, 0};
  request.scene.environment = std::move(environment);
  request.view = Korb::Testkit::boxOnGroundView(96, 72);
  request.settings.level = 1;
  request.settings.threadCount = 2;
  request.settings.tileSide = 16;
  return request;
}

TEST(Environment, ASceneLitOnlyByAUniformWhiteEnvironmentIsEvenlyLit) {
  RenderRequest request = environmentRequest(uniform(0.5f));
  const ViewParameters view = request.view;
  const Rendered out = render(std::move(request));
  ASSERT_EQ(out.outcome, kRenderFinished);
  // The ground (0.8) far from the box and the box's top (0.9 red, 0.3 green): each its colour times
  // 0.5, in linear light.
  const auto lit = [](float colour) { return 255 * linearToSrgb(srgbToLinear(colour) * 0.5f); };
  const double expectedGround = lit(0.8f);
  for (const Vec3d point : {Vec3d{6, -6, 0}, Vec3d{-6, 6, 0}, Vec3d{6, 6, 0}}) {
    EXPECT_NEAR(brightnessAt(out.image, project(view, point)), expectedGround, 8)
        << point.x << "," << point.y;
  }
  const Bgra top = framePixel(out.image, project(view, {0, 0, 2}));
  EXPECT_NEAR(top.r, lit(0.9f), 8);
  EXPECT_NEAR(top.g, lit(0.3f), 8);
}

TEST(Environment, TheBoxShadowsTheGroundBesideItUnlessShadowsAreOff) {
  const auto besideAndFar = [](bool shadows) {
    Environment environment = uniform(0.5f);
    environment.castsShadows = shadows;
    RenderRequest request = environmentRequest(environment);
    const ViewParameters view = request.view;
    const Rendered out = render(std::move(request));
    return brightnessAt(out.image, project(view, {-1.8, 0.5, 0})) -
           brightnessAt(out.image, project(view, {-6, 6, 0}));
  };
  EXPECT_LT(besideAndFar(true), -8);
  EXPECT_NEAR(besideAndFar(false), 0, 3);
}

TEST(Environment, AnEnvironmentBrighterOnOneSideLightsThatSideOfTheBox) {
  // The camera sees the box's faces towards -X and -Y.
  const auto faceBrightness = [](double brightSideX) {
    RenderRequest request = environmentRequest({pictureOf(128, 64, [&](Vec3d d) {
      return d.x * brightSideX > 0 ? Vec3{3, 3, 3} : Vec3{0.1f, 0.1f, 0.1f};
    })});
    const ViewParameters view = request.view;
    const Rendered out = render(std::move(request));
    return brightnessAt(out.image, project(view, {-1, 0, 1}));
  };
  EXPECT_GT(faceBrightness(-1), faceBrightness(1) + 60);
}

TEST(Environment, WhereRaysLeaveTheSceneTheEnvironmentShowsTonedByTheView) {
  Environment environment{pictureOf(64, 32, [](Vec3d d) {
    return Vec3{float(0.2 + 0.3 * (d.z + 1)), float(0.3 + 0.1 * d.y), 0.25f};
  })};
  environment.tone = {2.0f, 1.0f, 0.5f};
  RenderRequest request = environmentRequest(environment);
  request.view.viewDirection = {0, -10, -1};  // looking north and a little up, over the box
  request.view.target = {0, 0, 3};
  const ViewParameters view = request.view;
  const Rendered out = render(std::move(request));
  ASSERT_EQ(out.outcome, kRenderFinished);
  const std::optional<Camera> camera = Camera::create(view, {0, 0, 0}, 20);
  ASSERT_TRUE(camera);
  const PreparedEnvironment prepared(environment);
  for (const int row : {0, 5}) {
    for (const int column : {0, 40, 95}) {
      const SampleOffset offset = sampleOffset(0, column, view.imageHeight - 1 - row, 0, 0, 1);
      const Ray ray = camera->ray(float(column) + offset.x, float(view.imageHeight - 1 - row) + offset.y);
      const Vec3 seen = prepared.radianceTowards(ray.direction) * environment.tone;
      const Bgra pixel = out.image.pixel(column, row);
      EXPECT_NEAR(pixel.r, linearToSrgb8(seen.x), 2) << column << "," << row;
      EXPECT_NEAR(pixel.g, linearToSrgb8(seen.y), 2) << column << "," << row;
      EXPECT_NEAR(pixel.b, linearToSrgb8(seen.z), 2) << column << "," << row;
    }
  }
}

TEST(Environment, APictureWithoutItsPixelsIsNotRendered) {
  auto broken = std::make_shared<Korb::Img::HdrImage>();
  broken->width = 4;
  broken->height = 2;
  broken->rgb.assign(3, 1.0f);
  const Rendered out = render(environmentRequest({broken}));
  EXPECT_EQ(out.outcome, kRenderNothingToRender);
}

}  // namespace
