// A light's shadow parameters and attenuation: the values it refuses, and the drawing file, which keeps
// them and refuses bad ones with their key.
#include <cstring>
#include <fstream>

#include "host/testkit/temp_folder.h"
#include "hostapi/scene/light_service.h"
#include "hostapi/win/text.h"
#include "tests/host/gs/gsys_test_support.h"

using namespace GsysTest;

namespace {

// Sets shadow and attenuation values on lights and checks them in the setters, in the light's
// description and in the drawing file. saveLampWith puts one point light into the fixture's
// drawing and saves it as lamp.json; the file tests then read that into a fresh database, either
// as it is or with one value altered in its text. softMap and squareWithLimits build the same
// values on every call, so they serve both for saving and for comparing.
class GsysLightParameters : public DrawingTest {
 protected:
  std::wstring pathOf(const char* name) { return Korb::fromUtf8((folder.path() / name).string()); }

  // A drawing with one point light whose shadow map and attenuation are set, saved.
  void saveLampWith(const NyGiShadowParameters& shadows, const NyGiLightAttenuation& attenuation) {
    const NyDbObjectId id = addPointLight({1, 2, 3});
    {
      NyDbObjectPointer<NyDbLight> light(id, NyDb::kForWrite);
      // A failed ASSERT leaves this helper alone, not the test that called it. The block around it
      // closes the light before the drawing is saved.
      ASSERT_EQ(light->setShadowParameters(shadows), Korb::eOk);
      ASSERT_EQ(light->setLightAttenuation(attenuation), Korb::eOk);
    }
    ASSERT_EQ(drawing()->saveAs(pathOf("lamp.json").c_str()), Korb::eOk);
  }

  Korb::Testkit::TempFolder folder;
};

// The file test looks for these values as text, such as "shadowMapSize":1024, so a change here
// must be made there too.
NyGiShadowParameters softMap() {
  NyGiShadowParameters shadows;
  shadows.setShadowsOn(false);
  shadows.setShadowMapSize(1024);
  shadows.setShadowMapSoftness(4);
  shadows.setShadowType(NyGiShadowParameters::kShadowMaps);
  return shadows;
}

NyGiLightAttenuation squareWithLimits() {
  NyGiLightAttenuation attenuation;
  attenuation.setAttenuationType(NyGiLightAttenuation::kInverseSquare);
  attenuation.setUseLimits(true);
  attenuation.setLimits(0.5, 20);
  return attenuation;
}

}  // namespace

TEST_F(GsysLightParameters, SettersRefuseWhatTheRendererCannotUse) {
  NyDbLight light;
  NyGiShadowParameters shadows;
  shadows.setShadowMapSize(4097);
  EXPECT_EQ(light.setShadowParameters(shadows), Korb::eInvalidInput);
  shadows.setShadowMapSize(4096);
  shadows.setShadowMapSoftness(-1);
  EXPECT_EQ(light.setShadowParameters(shadows), Korb::eInvalidInput);
  NyGiLightAttenuation attenuation;
  attenuation.setAttenuationType(static_cast<NyGiLightAttenuation::AttenuationType>(3));
  EXPECT_EQ(light.setLightAttenuation(attenuation), Korb::eInvalidInput);
  attenuation.setAttenuationType(NyGiLightAttenuation::kInverseLinear);
  // The start, 5, lies past the end, 2. setLimits itself reports nothing; the refusal comes from
  // the light.
  attenuation.setLimits(5, 2);
  EXPECT_EQ(light.setLightAttenuation(attenuation), Korb::eInvalidInput);
  // The two refusals left the light with its default attenuation.
  EXPECT_EQ(light.lightAttenuation(), NyGiLightAttenuation());
  // The shadow switch is the light's one.
  EXPECT_EQ(light.setShadowParameters(softMap()), Korb::eOk);
  EXPECT_FALSE(light.castShadows());
  EXPECT_FALSE(light.lightDescription().castsShadows);
  ASSERT_EQ(light.setCastShadows(true), Korb::eOk);
  EXPECT_TRUE(light.shadowParameters().shadowsOn());
  // Turning the switch through the light leaves the other shadow values as softMap set them.
  EXPECT_EQ(light.shadowParameters().shadowMapSize(), 1024);
}

TEST_F(GsysLightParameters, TheDrawingFileKeepsThem) {
  saveLampWith(softMap(), squareWithLimits());
  NyDbDatabase read(false);
  std::wstring message;
  ASSERT_EQ(read.readDwgFile(pathOf("lamp.json").c_str(), &message), Korb::eOk) << Korb::toUtf8(message);
  std::vector<NyDbObjectId> lights;
  // An object id belongs to its own database, so the light is looked up afresh in the one just
  // read.
  NyLightServiceManager::instance()->getLightIds(&read, lights);
  ASSERT_EQ(lights.size(), 1u);
  NyDbObjectPointer<NyDbLight> lamp(lights[0], NyDb::kForRead);
  EXPECT_EQ(lamp->shadowParameters(), softMap());
  EXPECT_EQ(lamp->lightAttenuation(), squareWithLimits());
  const NyGsLightAttenuation described = lamp->lightDescription().attenuation;
  EXPECT_EQ(described.type, 2);
  EXPECT_TRUE(described.useLimits);
  EXPECT_EQ(described.end, 20);
}

TEST_F(GsysLightParameters, BadValuesInTheFileAreRefusedWithTheirKey) {
  saveLampWith(softMap(), squareWithLimits());
  std::ifstream in(folder.path() / "lamp.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The key is the one the message must name, which need not be the one altered: a bad shadowType
  // is reported under shadowMapSize, and a start of 30 past the end of 20 under attenuation.
  struct Case {
    const char* from;
    const char* to;
    const char* key;
  } cases[] = {
      {"\"shadowMapSize\":1024", "\"shadowMapSize\":5000", "shadowMapSize"},
      {"\"shadowType\":1", "\"shadowType\":2", "shadowMapSize"},
      {"\"attenuation\":2", "\"attenuation\":3", "attenuation"},
      {"\"attenuationStart\":0.5", "\"attenuationStart\":30.0", "attenuation"},
      {"\"attenuationLimits\":true", "\"attenuationLimits\":\"yes\"", "attenuationLimits"},
  };
  for (const Case& c : cases) {
    std::string changed = text;
    const size_t at = changed.find(c.from);
    // The search text must match the writer's spacing exactly; without a match, replace would
    // throw.
    ASSERT_NE(at, std::string::npos) << c.from;
    changed.replace(at, std::strlen(c.from), c.to);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(folder.path() / "bad.json") << changed;
    NyDbDatabase read(false);
    std::wstring message;
    EXPECT_EQ(read.readDwgFile(pathOf("bad.json").c_str(), &message), Korb::eInvalidInput) << c.to;
    EXPECT_NE(message.find(Korb::fromUtf8(c.key)), std::wstring::npos) << Korb::toUtf8(message);
  }
}
