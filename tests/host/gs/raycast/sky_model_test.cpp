// The analytic daylight sky: the model's own numbers, how its light falls over the sky, the horizon,
// the ground, the night and the sun, and the sky a render draws and lights with.
#include "host/gs/raycast/sky_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/testkit/render_test_scenes.h"
#include "tests/host/gs/raycast/render_test_support.h"

using namespace RenderTest;

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

// A direction at an altitude and an azimuth (from +x towards +y), degrees.
Vec3d direction(double altitude, double azimuth) {
  // The result has unit length: altitude 30 and azimuth 0 give (0.866, 0, 0.5), and altitude 90
  // points straight up whatever the azimuth.
  const double a = altitude * kDegree, z = azimuth * kDegree;
  return {std::cos(a) * std::cos(z), std::cos(a) * std::sin(z), std::sin(a)};
}

Vec3 toward(double altitude, double azimuth) {
  return toFloat(direction(altitude, azimuth));
}

// The weights add up to 1, so white (1, 1, 1) has luminance 1. Thresholds of 1 further down
// therefore mean "as bright as white".
double luminanceOf(Vec3 c) {
  return 0.2126 * c.x + 0.7152 * c.y + 0.0722 * c.z;
}

// The sun stays at azimuth 0, so in these tests azimuth 180 looks away from it and 90 looks a
// quarter turn aside. A negative altitude puts it below the horizon.
SkyParameters skyWithSunAt(double altitude, double haze = 0) {
  SkyParameters sky;
  sky.towardsSun = direction(altitude, 0);
  sky.haze = haze;
  return sky;
}

void expectColour(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6);
  EXPECT_NEAR(actual.y, expected.y, 1e-6);
  EXPECT_NEAR(actual.z, expected.z, 1e-6);
}

}  // namespace

// Worked by hand from the paper's zenith formulas (kcd/m2 and CIE xy).
TEST(SkyModel, ZenithValuesMatchThePublishedFormulas) {
  // The sun's angle counts from the zenith here, not from the horizon as in direction(): 0 is
  // overhead and 90 is on the horizon.
  struct Case {
    double turbidity, sunZenithDegrees, luminance, x, y;
  };
  const Case cases[] = {
      {2, 0, 15.501, 0.2667, 0.2772},   {2, 30, 5.887, 0.2514, 0.2559},  {2, 60, 3.487, 0.2380, 0.2420},
      {3, 30, 10.413, 0.2534, 0.2598},  {6, 30, 22.067, 0.2631, 0.2760}, {6, 80, 3.801, 0.2802, 0.3009},
      {10, 60, 14.360, 0.2924, 0.3148}, {10, 90, 0.264, 0.3153, 0.3442},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "T " << c.turbidity << ", sun " << c.sunZenithDegrees
                                    << " deg from the zenith");
    const double theta = c.sunZenithDegrees * kDegree;
    // The table holds rounded figures, three decimals for luminance and four for x and y, so the
    // tolerances are about the size of the last digit.
    EXPECT_NEAR(zenithLuminance(c.turbidity, theta), c.luminance, 0.002);
    EXPECT_NEAR(zenithX(c.turbidity, theta), c.x, 0.0001);
    EXPECT_NEAR(zenithY(c.turbidity, theta), c.y, 0.0001);
    // The distribution is relative to the zenith: there it gives the zenith values back.
    const SkyXyY zenith = daylightSky(c.turbidity, theta, 0, theta);
    // Looking straight up, the view's own zenith angle is 0 and its angle to the sun equals the
    // sun's zenith angle, which is why theta is passed twice.
    EXPECT_NEAR(zenith.luminance, zenithLuminance(c.turbidity, theta), 1e-9);
    EXPECT_NEAR(zenith.x, zenithX(c.turbidity, theta), 1e-12);
  }
}

TEST(SkyModel, HazeMapsEvenlyOntoTheFittedTurbidities) {
  // The mapping is 2 + 8 * haze / 15, so 7.5 gives 6. Haze outside 0 to 15 is held at the ends: -3
  // gives 2 and 40 gives 10.
  const std::pair<double, double> cases[] = {{0, 2}, {7.5, 6}, {15, 10}, {-3, 2}, {40, 10}};
  for (const auto& [haze, turbidity] : cases) EXPECT_DOUBLE_EQ(turbidityOfHaze(haze), turbidity) << haze;
}

TEST(SkyModel, SkyIsBrighterTowardsTheSun) {
  for (const double sunAltitude : {10.0, 35.0, 70.0}) {
    SkyParameters parameters = skyWithSunAt(sunAltitude);
    parameters.diskIntensity = parameters.glowIntensity = 0;  // the model's own light only
    const PreparedSky sky = prepareSky(parameters);
    // Fifteen degrees of azimuth shrink with altitude: about 14.8 degrees from the sun at altitude
    // 10, but only about 5 at altitude 70. Likewise "away" is across the zenith, just 40 degrees
    // from a sun at 70.
    const double near = luminanceOf(skyColour(sky, toward(sunAltitude, 15)));
    const double away = luminanceOf(skyColour(sky, toward(sunAltitude, 180)));
    EXPECT_GT(near, away * 1.5) << sunAltitude;
  }
}

TEST(SkyModel, UnderAHighSunTheHorizonIsBrighterThanTheZenith) {
  SkyParameters parameters = skyWithSunAt(60);
  parameters.diskIntensity = parameters.glowIntensity = 0;
  const PreparedSky sky = prepareSky(parameters);
  const double zenith = luminanceOf(skyColour(sky, toward(90, 0)));
  // Azimuth 0 is left out because the sun stands there, and the brightness around it would prove
  // nothing about the horizon.
  for (const double azimuth : {90.0, 180.0, 270.0})
    EXPECT_GT(luminanceOf(skyColour(sky, toward(3, azimuth))), zenith) << azimuth;
}

TEST(SkyModel, LowHazeIsDarkerAndBluerOverhead) {
  const Vec3 clear = skyColour(prepareSky(skyWithSunAt(50, 0)), toward(90, 0));
  const Vec3 hazy = skyColour(prepareSky(skyWithSunAt(50, 15)), toward(90, 0));
  EXPECT_LT(luminanceOf(clear), luminanceOf(hazy) * 0.7);
  // Blue over red compares the tint alone, whatever the difference in brightness that the line
  // above checks.
  EXPECT_GT(clear.z / clear.x, hazy.z / hazy.x * 1.1);
  EXPECT_GT(clear.z, clear.x);  // blue
}

TEST(SkyModel, GroundColourShowsBelowTheHorizon) {
  // Ground is expected wherever the altitude lies under horizonHeight, not under 0: with the
  // horizon at 5 an altitude of 3 is ground, and with it at -5 an altitude of -3 is sky. The row
  // with blur 0 covers a hard edge that has no width to blend over.
  struct Case {
    double horizonHeight, blur, altitude;
    bool ground;
  };
  const Case cases[] = {
      {0, 0.1, -20, true}, {0, 0.1, -1, true}, {0, 0.1, 1, false},   {0, 0, -0.01, true},
      {5, 0.1, 3, true},   {5, 0.1, 7, false}, {-5, 0.1, -3, false}, {-5, 0.1, -7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "horizon " << c.horizonHeight << ", altitude " << c.altitude);
    SkyParameters parameters = skyWithSunAt(40);
    parameters.groundColour = {0.1f, 0.3f, 0.05f};
    parameters.horizonHeight = c.horizonHeight;
    parameters.horizonBlur = c.blur;
    const Vec3 seen = skyColour(prepareSky(parameters), toward(c.altitude, 90));
    if (c.ground) {
      // The ground must come through unmixed, so the altitudes in the table keep well clear of the
      // narrow blur.
      expectColour(seen, parameters.groundColour);
    } else {
      EXPECT_GT(seen.z, parameters.groundColour.z + 0.05);  // the sky's blue
    }
  }
}

TEST(SkyModel, HorizonBlurBlendsGroundIntoSky) {
  SkyParameters parameters = skyWithSunAt(40);
  // With black ground, all the light seen below the horizon has to be sky that was blended in.
  parameters.groundColour = {0, 0, 0};
  parameters.horizonBlur = 10;
  const PreparedSky sky = prepareSky(parameters);
  const double below = luminanceOf(skyColour(sky, toward(-2, 90)));
  const double above = luminanceOf(skyColour(sky, toward(2, 90)));
  EXPECT_GT(below, 0.005);  // sky already shows within the blur
  EXPECT_GT(above, below);
  // Two degrees up still lies within a blur of 10, so some black ground is mixed in and the sky at
  // 6 degrees is brighter.
  EXPECT_LT(above, luminanceOf(skyColour(sky, toward(6, 90))));
}

TEST(SkyModel, NightColourShowsWithTheSunDown) {
  SkyParameters parameters = skyWithSunAt(-20);
  parameters.nightColour = {0.01f, 0.01f, 0.04f};
  parameters.illuminates = true;
  const PreparedSky sky = prepareSky(parameters);
  // The altitude of -30 looks below the horizon: with the sun this far down the night colour
  // replaces the ground as well as the sky.
  for (const double altitude : {90.0, 30.0, 1.0, -30.0})
    expectColour(skyColour(sky, toward(altitude, 0)), parameters.nightColour);
  expectColour(skyAmbient(sky), parameters.nightColour);

  // At sunset the sky fades into the night rather than going out at once.
  parameters.towardsSun = direction(-3, 0);
  // The view is high and on the side away from the sun, so the comparison rests on the sky's own
  // light and not on the disk or glow.
  const double dusk = luminanceOf(skyColour(prepareSky(parameters), toward(60, 180)));
  parameters.towardsSun = direction(2, 0);
  const double day = luminanceOf(skyColour(prepareSky(parameters), toward(60, 180)));
  // Dusk has to lie strictly between night and day. A cut at altitude 0 would make it equal to the
  // night colour and fail here.
  EXPECT_GT(dusk, luminanceOf(parameters.nightColour));
  EXPECT_LT(dusk, day);
}

TEST(SkyModel, SunDiskAndGlowFollowTheirSettings) {
  SkyParameters parameters = skyWithSunAt(30);
  // Four degrees of azimuth at altitude 30 are about 3.5 degrees on the sky, outside the disk at
  // its default size.
  const Vec3 atSun = toward(30, 0), nearSun = toward(30, 4);
  const double disk = luminanceOf(skyColour(prepareSky(parameters), atSun));
  EXPECT_GT(disk, 1);  // brighter than white: it shows white
  EXPECT_LT(luminanceOf(skyColour(prepareSky(parameters), nearSun)), disk / 2);

  parameters.diskScale = 20;  // a disk 5.3 degrees across covers 2 degrees from its middle
  // Two degrees of azimuth are about 1.7 degrees of real distance here, inside the disk's radius
  // of 2.65.
  EXPECT_GT(luminanceOf(skyColour(prepareSky(parameters), toward(30, 2))), 1);

  SkyParameters plain = skyWithSunAt(30);
  plain.diskIntensity = plain.glowIntensity = 0;
  // Copied after both intensities were set to 0, so the glow is the single difference between the
  // two skies.
  SkyParameters glowing = plain;
  glowing.glowIntensity = 4;
  EXPECT_GT(luminanceOf(skyColour(prepareSky(glowing), nearSun)),
            luminanceOf(skyColour(prepareSky(plain), nearSun)) + 0.3);
  // With disk and glow off, even the sun's own place stays below white, so the brightness found
  // above comes from those settings.
  EXPECT_LT(luminanceOf(skyColour(prepareSky(plain), atSun)), 1);
}

TEST(SkyModel, IntensityFactorScalesTheSky) {
  SkyParameters parameters = skyWithSunAt(45);
  const double normal = luminanceOf(skyColour(prepareSky(parameters), toward(60, 180)));
  parameters.intensity = 0;
  EXPECT_NEAR(luminanceOf(skyColour(prepareSky(parameters), toward(60, 180))), 0, 1e-6);
  parameters.intensity = 3;
  // Three times the factor is only asked to give half as much light again, which leaves room for a
  // response that is not proportional.
  EXPECT_GT(luminanceOf(skyColour(prepareSky(parameters), toward(60, 180))), normal * 1.5);
}

TEST(SkyModel, AmbientIsTheSkysLightByDay) {
  const PreparedSky sky = prepareSky(skyWithSunAt(45));
  const Vec3 ambient = skyAmbient(sky);
  // The zenith serves as the yardstick: the ambient light may fall a little below it but must stay
  // under white and keep the sky's blue.
  EXPECT_GT(luminanceOf(ambient), luminanceOf(skyColour(sky, toward(90, 0))) * 0.8);
  EXPECT_LT(luminanceOf(ambient), 1);
  EXPECT_GT(ambient.z, ambient.x);
}

TEST(SkyModel, DegenerateSunDirectionStillGivesAFiniteSky) {
  SkyParameters parameters;
  // A vector of length 0 has no direction, and dividing by its length would spread NaN through the
  // colour. The finite check catches that.
  parameters.towardsSun = {0, 0, 0};
  const Vec3 seen = skyColour(prepareSky(parameters), toward(45, 0));
  EXPECT_TRUE(std::isfinite(seen.x) && std::isfinite(seen.y) && std::isfinite(seen.z));
  parameters.towardsSun = {0, 0, -1};  // straight down: night
  expectColour(skyColour(prepareSky(parameters), toward(45, 0)), parameters.nightColour);
}

namespace {

// A 96 by 72 frame with tiles of 16 gives 6 by 5 tiles, the bottom row half height, shared by two
// threads.
RenderRequest skyRequest() {
  RenderRequest request;
  request.scene = Korb::Testkit::boxOnGroundScene();
  request.view = Korb::Testkit::boxOnGroundView(96, 72);
  request.settings.level = 1;
  request.settings.threadCount = 2;
  request.settings.tileSide = 16;
  return request;
}

}  // namespace

TEST(SkyModel, RenderDrawsTheSkyInTheViewDirection) {
  RenderRequest request = skyRequest();
  // viewDirection runs from the target back to the eye, so its negative y and z make the camera
  // look along +y and upwards.
  request.view.viewDirection = {0, -10, -1};  // looking north and a little up, over the box
  request.view.target = {0, 0, 3};
  // If the background showed through, red would exceed blue and the first check on the top pixel
  // would fail.
  request.scene.background.colour = {1, 0, 0};  // hidden by the sky
  SkyParameters sky = skyWithSunAt(50);
  sky.towardsSun = direction(50, -90);  // behind the camera
  request.scene.sky = sky;
  const Rendered out = render(std::move(request));
  const Bgra top = out.image.pixel(48, 0);
  EXPECT_GT(top.b, top.r);
  EXPECT_GT(top.b, 100);
  // Brighter towards the horizon, lower in the frame.
  const Bgra lower = out.image.pixel(2, 40);
  // The lower pixel is near the left edge, away from the box in the middle of the frame.
  EXPECT_GT(luminance(lower), luminance(top));
}

TEST(SkyModel, IlluminatingSkyLightsTheShadows) {
  // Renders the same scene with one flag changed. The sky is set in both runs, so the difference
  // comes from its light and not from its presence.
  const auto shadowBrightness = [](bool illuminates) {
    RenderRequest request = skyRequest();
    SkyParameters sky = skyWithSunAt(45);
    sky.illuminates = illuminates;
    request.scene.sky = sky;
    // Kept before the request is moved into render(), because project() still needs the view to
    // find the shadowed ground point in the image.
    const ViewParameters view = request.view;
    const Rendered out = render(std::move(request));
    return brightnessAt(out.image, project(view, {-3, 3, 0}));
  };
  EXPECT_GT(shadowBrightness(true), shadowBrightness(false) * 2);
}
