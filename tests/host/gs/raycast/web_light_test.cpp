// Photometric lights in the renderer: candela falling off with the square of the distance in metres,
// tinted by their colour, shaped by a web in the light's own frame; a plain photometric light shines
// the same every way.
#include <gtest/gtest.h>

#include <memory>

#include "host/gs/raycast/render_colour.h"
#include "host/gs/raycast/render_lights.h"
#include "host/gs/raycast/render_web_light.h"

using namespace Korb::Render;

namespace {

// Light only towards +X (horizontal angles within 90 degrees of 0), none upwards past 90.
class HalfWeb : public NyGsWebDistribution {
 public:
  double candela(double vertical, double horizontal) const override {
    return vertical <= 90 && horizontal > -90 && horizontal < 90 ? 50 : 0;
  }
  double peakCandela() const override { return 50; }
};

RenderScene sceneWith(Light light) {
  RenderScene scene;
  scene.lights.push_back(std::move(light));
  return scene;
}

Light photometric(double candela, double metresPerUnit, Rgb colour = {1, 1, 1}) {
  Light light;
  light.photometric = true;
  light.candela = candela;
  light.metresPerUnit = metresPerUnit;
  light.colour = colour;
  return light;
}

float arrivingRed(const LightSet& lights, Vec3 point) {
  LightArrival arrival;
  return lights.arrival(0, point, arrival) ? arrival.radiance.x : -1;
}

}  // namespace

TEST(WebLight, PhotometricLightFallsOffWithTheSquareOfTheDistanceInMetres) {
  struct Case {
    double metresPerUnit;
    Vec3 point;
    double lux;
  };
  const Case cases[] = {
      {1, {0, 0, -1}, 100},        {1, {0, 0, -2}, 25},           {1, {3, 0, 4}, 4},
      {0.001, {0, 0, -1000}, 100}, {0.0254, {0, -78.74f, 0}, 25}, {1, {0, 0, -0.01f}, 100 / (0.05 * 0.05)},
  };
  for (const Case& c : cases) {
    const LightSet lights(sceneWith(photometric(100, c.metresPerUnit)), {});
    EXPECT_NEAR(arrivingRed(lights, c.point), c.lux / kLuxOfFullLight, 1e-3 * c.lux / kLuxOfFullLight)
        << c.metresPerUnit << ": " << c.point.x << ", " << c.point.y << ", " << c.point.z;
  }
}

TEST(WebLight, TheColourTintsAndTheWebShapesInTheLightsFrame) {
  Light light = photometric(200, 1, {1, 0.5f, 0});
  light.web = std::make_shared<HalfWeb>();
  light.position = {10, 10, 10};
  const LightSet lights(sceneWith(light), {10, 10, 10});
  LightArrival arrival;
  ASSERT_TRUE(lights.arrival(0, {1, 0, -1}, arrival));
  const float full = 200 / 2.0f / kLuxOfFullLight;  // the peak, at the square root of 2 metres
  EXPECT_NEAR(arrival.radiance.x, full, 1e-5);
  EXPECT_NEAR(arrival.radiance.y, full * srgbToLinear(0.5f), 1e-5);
  EXPECT_EQ(arrival.radiance.z, 0);
  EXPECT_EQ(arrivingRed(lights, {-1, 0, -1}), 0);  // behind the web
  EXPECT_EQ(arrivingRed(lights, {1, 0, 1}), 0);    // above it
  EXPECT_NEAR(arrivingRed(lights, {1, 0.5f, -1}), 200 / 2.25f / kLuxOfFullLight, 1e-5);
}

TEST(WebLight, ALightThatIsNotPhotometricKeepsItsPlainStrength) {
  Light light;
  light.intensity = 0.5f;
  const LightSet lights(sceneWith(light), {});
  EXPECT_FLOAT_EQ(arrivingRed(lights, {0, 0, -1}), 0.5f);
  EXPECT_FLOAT_EQ(arrivingRed(lights, {0, 0, -9}), 0.5f);
}
