// Photometric lights: lamp colours (presets and temperatures), the filter, the conversions between
// candela, lumen and lux, the unit factors, the drawing file keeping the new fields, and what a web
// light tells the renderer.
#include <cmath>
#include <numbers>

#include "hostapi/db/host_application_services.h"
#include "hostapi/scene/lamp_color_util.h"
#include "hostapi/scene/lighting_util.h"
#include "hostapi/win/text.h"
#include "tests/host/gs/gsys_test_support.h"

using namespace GsysTest;

namespace {

// The empty subclass gives these tests their own suite name. Tests on it work with drawing(),
// while those under plain TEST need only lights on the stack or no light at all.
class PhotometricLight : public DrawingTest {};

NyGsColour colourOf(const NyDbLight& light) {
  return light.resultingColor();
}

std::wstring exampleWeb(const char* name) {
  return Korb::fromUtf8((std::filesystem::path(KORB_SOURCE_DIR) / "examples" / "webs" / name).string());
}

}  // namespace

TEST(LampColorUtil, TemperaturesRunFromRedToBlueWithTheBrightestChannelFull) {
  struct Case {
    double kelvin;
    double red, green, blue;  // worked by hand from the fit, within 0.01
  };
  // Outside 1000 to 20000 kelvin the nearer end's colour is returned: 500 gives the same three
  // channels as 1000, and 90000 the same as 20000. Between the ends one channel stays at 1: red
  // for the warm lamps, blue for the cold ones, all three at 6600.
  const Case cases[] = {
      {1000, 1.0, 0.2664, 0.0},     {2700, 1.0, 0.6538, 0.3428}, {6600, 1.0, 1.0, 1.0},
      {20000, 0.6694, 0.7780, 1.0}, {500, 1.0, 0.2664, 0.0},     {90000, 0.6694, 0.7780, 1.0},
  };
  for (const Case& c : cases) {
    NyGiColorRGB colour;
    ASSERT_TRUE(LampColorUtil::kelvinToRGB(c.kelvin, colour));
    EXPECT_NEAR(colour.red, c.red, 0.01) << c.kelvin;
    EXPECT_NEAR(colour.green, c.green, 0.01) << c.kelvin;
    EXPECT_NEAR(colour.blue, c.blue, 0.01) << c.kelvin;
  }
  NyGiColorRGB colour;
  // NaN has no nearer end, so it is refused instead of being held to the range. The channels then
  // add up to 3, which with 1 as the greatest value means plain white.
  EXPECT_FALSE(LampColorUtil::kelvinToRGB(NAN, colour));
  EXPECT_EQ(colour.red + colour.green + colour.blue, 3);
}

TEST(LampColorUtil, FourteenPresetsEachAColourAndNoOthers) {
  NyGiColorRGB incandescent, d65, sodium;
  ASSERT_TRUE(LampColorUtil::presetToRGB(NyDbLight::kIncandescent, incandescent));
  ASSERT_TRUE(LampColorUtil::presetToRGB(NyDbLight::kD65White, d65));
  ASSERT_TRUE(LampColorUtil::presetToRGB(NyDbLight::kLowPressureSodium, sodium));
  EXPECT_LT(incandescent.blue, d65.blue);
  EXPECT_GT(d65.blue, 0.95);
  EXPECT_EQ(sodium.blue, 0);
  // A strongest channel of exactly 1 means a preset sets the hue without dimming the light. The
  // loop covers 0 to 13. kCustom is refused below because its colour is held by the light itself,
  // as lampCustomColor, and not by the preset table.
  for (int preset = 0; preset < 14; ++preset) {
    NyGiColorRGB colour;
    ASSERT_TRUE(LampColorUtil::presetToRGB(preset, colour)) << preset;
    EXPECT_DOUBLE_EQ(std::max({colour.red, colour.green, colour.blue}), 1.0) << preset;
  }
  NyGiColorRGB none;
  EXPECT_FALSE(LampColorUtil::presetToRGB(NyDbLight::kCustom, none));
  EXPECT_FALSE(LampColorUtil::presetToRGB(-1, none));
}

TEST(PhotometricLightColour, TheFilterMultipliesTheLampColour) {
  NyDbLight light;
  // No setLampColorType call is needed first: a new light already takes its lamp colour from the
  // preset, and with kCustom that is the custom colour.
  ASSERT_EQ(light.setLampColorPreset(NyDbLight::kCustom), Korb::eOk);
  ASSERT_EQ(light.setLampCustomColor({255, 128, 0}), Korb::eOk);
  struct Case {
    NyCmEntityColor filter;
    NyGsColour expected;
  };
  // Each channel is lamp / 255 * filter / 255. The magenta filter leaves red at 1 * 1 = 1, cuts
  // green from 128 / 255 to 0, and blue stays 0 because the lamp gives none. A white filter leaves
  // the lamp colour as it is, a black one puts it out.
  const Case cases[] = {
      {{255, 255, 255}, {1, 128 / 255.0, 0}},
      {{0, 0, 0}, {0, 0, 0}},
      {{255, 0, 255}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(light.setFilterColor(c.filter), Korb::eOk);
    EXPECT_DOUBLE_EQ(colourOf(light).red, c.expected.red);
    EXPECT_DOUBLE_EQ(colourOf(light).green, c.expected.green);
    EXPECT_DOUBLE_EQ(colourOf(light).blue, c.expected.blue);
  }
  // From here the temperature decides the colour and the custom colour set above no longer counts,
  // so the lamp must match kelvinToRGB at 2700.
  ASSERT_EQ(light.setLampColorType(NyDbLight::kKelvin), Korb::eOk);
  ASSERT_EQ(light.setLampColorTemp(2700), Korb::eOk);
  ASSERT_EQ(light.setFilterColor({255, 255, 255}), Korb::eOk);
  NyGiColorRGB warm;
  LampColorUtil::kelvinToRGB(2700, warm);
  EXPECT_DOUBLE_EQ(light.lampColorRGB().blue, warm.blue);

  EXPECT_EQ(light.setLampColorType(2), Korb::eInvalidInput);
  EXPECT_EQ(light.setLampColorPreset(15), Korb::eInvalidInput);
  // The setter is stricter than the conversion: kelvinToRGB takes 500 as 1000, but a light refuses
  // 999 and 20001 outright. The last check shows that the refused values did not replace 2700.
  EXPECT_EQ(light.setLampColorTemp(999), Korb::eInvalidInput);
  EXPECT_EQ(light.setLampColorTemp(20001), Korb::eInvalidInput);
  EXPECT_EQ(light.setFilterColor(NyCmEntityColor()), Korb::eInvalidInput);
  EXPECT_EQ(light.setIlluminanceDistance(0), Korb::eInvalidInput);
  EXPECT_DOUBLE_EQ(light.lampColorTemp(), 2700);
}

TEST(LightingUtil, ConvertsBetweenCandelaLumenAndLuxByTheLightsType) {
  NyDbLight point, spot, distant;
  spot.setLightType(NyDbLight::kSpotLight);
  spot.setHotspotAndFalloff(1.0, 1.4);
  distant.setLightType(NyDbLight::kDistantLight);
  // Candela times solid angle gives lumen. A point light fills the whole sphere, 4 pi. The spot
  // counts as a cone whose full angle is the mean of hotspot and falloff, (1.0 + 1.4) / 2 = 1.2,
  // so the half angle is 0.6 and the solid angle about 1.097.
  const double sphere = 4 * std::numbers::pi, cone = 2 * std::numbers::pi * (1 - std::cos(0.6));
  struct Case {
    const NyDbLight* light;
    int from, to;
    double value, distance, expected;
  };
  // Units are 0 for candela, 1 for lumen, 2 for lux. Lux is candela over distance squared: 100 at
  // distance 2 gives 100 / 4 = 25, and the spot's 25 lux goes back through 100 candela to about
  // 109.7 lumen. A distant light keeps its number in the conversions tried here. A distance of 0
  // or less, an unknown unit or a null light also returns the value unchanged.
  const Case cases[] = {
      {&point, 0, 1, 100, 1, 100 * sphere}, {&point, 1, 0, 100 * sphere, 1, 100},
      {&point, 0, 2, 100, 2, 25},           {&point, 2, 0, 25, 2, 100},
      {&point, 1, 2, 100 * sphere, 2, 25},  {&spot, 0, 1, 100, 1, 100 * cone},
      {&spot, 2, 1, 25, 2, 100 * cone},     {&distant, 0, 1, 100, 1, 100},
      {&distant, 0, 2, 100, 2, 100},        {&point, 0, 2, 100, 0, 100},
      {&point, 2, 0, 100, -1, 100},         {&point, 0, 3, 100, 1, 100},
      {nullptr, 0, 1, 100, 1, 100},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(LightingUtil::ConvertIntensity(c.light, c.from, c.to, c.value, c.distance), c.expected, 1e-9)
        << c.from << " -> " << c.to << " of " << c.value;
  }
}

TEST_F(PhotometricLight, UnitFactorsFollowTheDrawingsUnits) {
  struct Case {
    short insunits;
    double metresPerUnit;
  };
  // The codes are metres, inches, millimetres and unitless, and a unitless drawing counts as
  // inches. The flag picks the direction: true gives metres per unit, false the inverse, so an
  // inch gives 0.0254 and about 39.37.
  const Case cases[] = {{6, 1}, {1, 0.0254}, {4, 0.001}, {0, 0.0254}};
  for (const Case& c : cases) {
    ASSERT_EQ(drawing()->setInsunits(c.insunits), Korb::eOk);
    EXPECT_NEAR(LightingUtil::getUnitFactor(true), c.metresPerUnit, 1e-12) << c.insunits;
    EXPECT_NEAR(LightingUtil::getUnitFactor(false), 1 / c.metresPerUnit, 1e-9) << c.insunits;
  }
}

TEST_F(PhotometricLight, TheDrawingFileKeepsTheLampAndFilterColours) {
  auto* light = new NyDbLight();
  light->setLightType(NyDbLight::kWebLight);
  light->setLampColorType(NyDbLight::kKelvin);
  // Temperature, preset and custom colour are all set although only the temperature is in use with
  // kKelvin. The ones not in use must come through as well, or switching the type later would lose
  // them.
  light->setLampColorTemp(2700);
  light->setLampColorPreset(NyDbLight::kCustom);
  light->setLampCustomColor({10, 20, 30});
  light->setFilterColor({200, 100, 50});
  light->setIlluminanceDistance(2.5);
  const NyDbObjectId id = append(light);
  NyDbLight copy;
  {
    NyDbObjectPointer<NyDbLight> opened(id, NyDb::kForRead);
    copy.upgradeOpen();
    ASSERT_EQ(copy.copyFrom(opened.object()), Korb::eOk);
  }
  EXPECT_EQ(copy.lampColorType(), NyDbLight::kKelvin);
  EXPECT_EQ(copy.lampColorTemp(), 2700);
  EXPECT_EQ(copy.lampColorPreset(), NyDbLight::kCustom);
  EXPECT_EQ(copy.lampCustomColor(), (NyCmEntityColor{10, 20, 30}));
  EXPECT_EQ(copy.filterColor(), (NyCmEntityColor{200, 100, 50}));
  EXPECT_EQ(copy.illuminanceDistance(), 2.5);
}

TEST_F(PhotometricLight, AWebLightHandsTheRendererItsFilesDistributionOrSaysWhyNot) {
  auto* light = new NyDbLight();
  light->setLightType(NyDbLight::kWebLight);
  light->setName(L"Wash");
  light->setPhysicalIntensity(300);
  light->setWebFile(exampleWeb("wallwash.ies").c_str());
  const NyDbObjectId id = append(light);
  ASSERT_EQ(drawing()->setInsunits(6), Korb::eOk);
  NyDbObjectPointer<NyDbLight> opened(id, NyDb::kForWrite);
  NyGsLightDescription description = opened->lightDescription();
  EXPECT_TRUE(description.photometric);
  // To the renderer a web light is a point light with a distribution attached. Its candela is the
  // light's own intensity of 300 and is not mixed with the file's figures, which peak at 1500.
  EXPECT_EQ(description.kind, NyGsLightDescription::kPoint);
  EXPECT_DOUBLE_EQ(description.candela, 300);
  EXPECT_DOUBLE_EQ(description.metresPerUnit, 1);
  ASSERT_TRUE(description.web);
  EXPECT_TRUE(description.webProblem.empty());
  // Towards the wall at 55 degrees it is brightest; behind it, a tenth of that.
  EXPECT_DOUBLE_EQ(description.web->peakCandela(), 1500);
  EXPECT_DOUBLE_EQ(description.web->candela(55, 0), 1500);
  EXPECT_DOUBLE_EQ(description.web->candela(55, 180), 150);

  struct Case {
    std::wstring file;
    std::wstring problem;
  };
  const std::wstring missing = L"C:\\no\\such\\web.ies";
  const Case cases[] = {{L"", L"the web light \"Wash\" has no web file"},
                        {missing, missing + L": no such file"}};
  for (const Case& c : cases) {
    // Setting a path succeeds even when there is no such file. The problem shows up only when the
    // description is asked for, which then has no web but stays photometric and says why in
    // webProblem.
    ASSERT_EQ(opened->setWebFile(c.file.c_str()), Korb::eOk);
    description = opened->lightDescription();
    EXPECT_TRUE(description.photometric);
    EXPECT_FALSE(description.web);
    EXPECT_EQ(description.webProblem, c.problem);
  }
}
