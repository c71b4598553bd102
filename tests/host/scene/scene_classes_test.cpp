// The scene classes (lights, sun, backgrounds): their drawable kinds, their checks, and the drawing
// file, which keeps them and refuses bad values with a message.
#include <cstring>
#include <fstream>

#include "host/testkit/temp_folder.h"
#include "hostapi/scene/light_service.h"
#include "hostapi/win/text.h"
#include "tests/host/gs/gsys_test_support.h"

using namespace GsysTest;

namespace {

// GoogleTest builds a new fixture for each test, so each one gets a folder of its own and the
// bad.json written by one test is not seen by another. pathOf gives the wide path the host calls
// take, while the standard streams use folder.path() directly.
class GsysSceneClasses : public DrawingTest {
 protected:
  std::wstring pathOf(const char* name) { return Korb::fromUtf8((folder.path() / name).string()); }
  Korb::Testkit::TempFolder folder;
};

}  // namespace

TEST_F(GsysSceneClasses, LightsAreOfTheLightDrawableKinds) {
  NyDbLight light;
  // The drawable number follows the light's type: 2 for a new light, 3 for a spot, 1 for a distant
  // light. The refused type 4 leaves the light distant, so the number stays 1.
  EXPECT_EQ(light.drawableType(), 2);
  ASSERT_EQ(light.setLightType(NyDbLight::kSpotLight), Korb::eOk);
  EXPECT_EQ(light.drawableType(), 3);
  ASSERT_EQ(light.setLightType(NyDbLight::kDistantLight), Korb::eOk);
  EXPECT_EQ(light.drawableType(), 1);
  EXPECT_EQ(light.setLightType(4), Korb::eInvalidInput);
  EXPECT_EQ(light.drawableType(), 1);
  EXPECT_EQ(NyDbSolidBackground().drawableType(), kGiSolidBackground);
  EXPECT_EQ(NyDbGradientBackground().drawableType(), kGiGradientBackground);
}

TEST_F(GsysSceneClasses, SettersRefuseValuesTheRendererCannotUse) {
  NyDbLight light;
  // The hotspot must be above 0 and the falloff no smaller than the hotspot. 3.2 is refused as a
  // falloff because it lies just beyond pi, about 3.1416 radians.
  EXPECT_EQ(light.setHotspotAndFalloff(0.9, 0.5), Korb::eInvalidInput);
  EXPECT_EQ(light.setHotspotAndFalloff(0, 0.5), Korb::eInvalidInput);
  EXPECT_EQ(light.setHotspotAndFalloff(0.5, 3.2), Korb::eInvalidInput);
  EXPECT_EQ(light.setIntensity(-1), Korb::eInvalidInput);
  // NaN compares false with everything, so a check written only as value < 0 would let it through.
  // It needs a test of its own.
  EXPECT_EQ(light.setIntensity(NAN), Korb::eInvalidInput);
  EXPECT_EQ(light.setLightDirection({0, 0, 0}), Korb::eInvalidInput);
  // A target at the light's own position leaves a vector of length 0, which is no more a direction
  // than the {0, 0, 0} above.
  EXPECT_EQ(light.setTargetLocation(light.position()), Korb::eInvalidInput);
  EXPECT_EQ(light.setLightColor(NyCmEntityColor()), Korb::eInvalidInput);  // by layer, not a colour
  EXPECT_EQ(light.setPhysicalIntensityMethod(3), Korb::eInvalidInput);
  EXPECT_EQ(light.setGlyphDisplay(3), Korb::eInvalidInput);
  EXPECT_EQ(light.setName(nullptr), Korb::eInvalidInput);
  NyDbSun sun;
  NySkyParameters hazy;
  hazy.haze = 16;
  EXPECT_EQ(sun.setSkyParameters(hazy), Korb::eInvalidInput);
  EXPECT_EQ(sun.setIntensity(INFINITY), Korb::eInvalidInput);
  // A light in the drawing changes only while open for write.
  const NyDbObjectId id = addPointLight({1, 2, 3});
  NyDbObjectPointer<NyDbLight> opened(id, NyDb::kForRead);
  EXPECT_EQ(opened->setIntensity(2), Korb::eNotOpenForWrite);
  EXPECT_DOUBLE_EQ(opened->intensity(), 1);
}

TEST_F(GsysSceneClasses, TheDrawingFileKeepsLightsSunAndBackground) {
  std::unique_ptr<NyDbDatabase> original = Korb::Examples::buildCourtyardDrawing();
  NySkyParameters hazyDusk;
  hazyDusk.haze = 2.5;
  hazyDusk.nightColor = NyCmEntityColor(10, 20, 40);
  hazyDusk.skyStatus = 2;
  {
    NyDbObjectPointer<NyDbViewportTableRecord> viewport(original->currentViewportTableRecordId(),
                                                        NyDb::kForRead);
    // The viewport is only the way to the sun and is opened for read. Write access is needed just
    // on the sun, the object that changes.
    NyDbObjectPointer<NyDbSun> sun(viewport->sunId(), NyDb::kForWrite);
    ASSERT_EQ(sun->setDayLightSavingsOn(true), Korb::eOk);
    ASSERT_EQ(sun->setSkyParameters(hazyDusk), Korb::eOk);
    std::vector<NyDbObjectId> lights;
    NyLightServiceManager::instance()->getLightIds(original.get(), lights);
    // The spot is the second light in the order getLightIds returns. The same index is used after
    // reading, so the test also relies on the file keeping that order. at() throws if the drawing
    // has fewer lights, where [] would read past the end.
    NyDbObjectPointer<NyDbLight> spot(lights.at(1), NyDb::kForWrite);
    ASSERT_EQ(spot->setPhysicalIntensity(40.5), Korb::eOk);
    ASSERT_EQ(spot->setPhysicalIntensityMethod(NyDbLight::kIlluminance), Korb::eOk);
    ASSERT_EQ(spot->setGlyphDisplay(NyDbLight::kGlyphDisplayOff), Korb::eOk);
  }
  ASSERT_EQ(original->saveAs(pathOf("court.json").c_str()), Korb::eOk);
  NyDbDatabase read(false);
  std::wstring message;
  ASSERT_EQ(read.readDwgFile(pathOf("court.json").c_str(), &message), Korb::eOk) << Korb::toUtf8(message);
  std::vector<NyDbObjectId> lights;
  ASSERT_EQ(NyLightServiceManager::instance()->getLightIds(&read, lights), 0);
  ASSERT_EQ(lights.size(), 2u);
  NyDbObjectPointer<NyDbLight> spot(lights[1], NyDb::kForRead);
  ASSERT_EQ(spot.openStatus(), Korb::eOk);
  EXPECT_EQ(spot->lightType(), NyDbLight::kSpotLight);
  // Target, falloff, name, sun colour, date and sky colour are never set in this test. They come
  // from buildCourtyardDrawing and have to change along with it.
  EXPECT_EQ(spot->targetLocation(), NyGePoint3d(1, -1, -1));
  EXPECT_DOUBLE_EQ(spot->falloffAngle(), 0.9);
  EXPECT_EQ(spot->name(), L"Spot");
  EXPECT_DOUBLE_EQ(spot->physicalIntensity(), 40.5);
  EXPECT_EQ(spot->physicalIntensityMethod(), NyDbLight::kIlluminance);
  EXPECT_EQ(spot->glyphDisplay(), NyDbLight::kGlyphDisplayOff);
  NyDbObjectId found;
  EXPECT_EQ(NyLightServiceManager::instance()->idAt(L"Spot", &read, found), 0);
  EXPECT_EQ(found, lights[1]);
  // Names are matched with regard to case. A failed lookup also clears the id: found held the spot
  // from the call before and must be null now, so a caller cannot go on with an old result.
  EXPECT_EQ(NyLightServiceManager::instance()->idAt(L"spot", &read, found), Korb::eKeyNotFound);
  EXPECT_TRUE(found.isNull());
  NyDbObjectPointer<NyDbViewportTableRecord> viewport(read.currentViewportTableRecordId(), NyDb::kForRead);
  NyDbObjectPointer<NyDbSun> sun(viewport->sunId(), NyDb::kForRead);
  ASSERT_EQ(sun.openStatus(), Korb::eOk);
  EXPECT_TRUE(sun->isOn());
  EXPECT_EQ(sun->sunColor(), NyCmEntityColor(255, 242, 217));
  // Daylight saving was switched on above, yet the time still reads 14:00. The flag is kept beside
  // the date and does not shift it.
  EXPECT_EQ(sun->dateTime().isoText(), L"2026-09-21T14:00:00");
  EXPECT_TRUE(sun->isDayLightSavingsOn());
  NySkyParameters sunSky;
  ASSERT_EQ(sun->skyParameters(sunSky), Korb::eOk);
  EXPECT_EQ(sunSky, hazyDusk);
  NyDbObjectPointer<NyDbGradientBackground> sky(viewport->background(), NyDb::kForRead);
  ASSERT_EQ(sky.openStatus(), Korb::eOk);
  EXPECT_EQ(sky->colorTop(), NyCmEntityColor(64, 115, 204));
}

TEST_F(GsysSceneClasses, BadValuesInTheFileAreRefusedWithTheirKey) {
  std::unique_ptr<NyDbDatabase> original = Korb::Examples::buildCourtyardDrawing();
  ASSERT_EQ(original->saveAs(pathOf("court.json").c_str()), Korb::eOk);
  std::ifstream in(folder.path() / "court.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Each case swaps one piece of text and names the key the message must mention. That key is not
  // always the one changed: raising the hotspot to 1.6 puts it above the falloff of 0.9, and the
  // falloff is reported. Bad haze or ground colour is reported under sky. A colour is either an
  // index or channels, so an index with red beside it is refused. The last three cases insert a
  // key after the name.
  struct Case {
    const char* from;
    const char* to;
    const char* key;
  } cases[] = {
      {"\"type\":\"spot\"", "\"type\":\"torch\"", "type"},
      {"\"hotspot\":0.6", "\"hotspot\":1.6", "falloff"},
      {"\"intensity\":0.7", "\"intensity\":-0.7", "intensity"},
      {"\"top\":[64,115,204]", "\"top\":[64,115,999]", "top"},
      {"\"top\":[64,115,204]", "\"top\":{\"index\":0}", "top"},
      {"\"top\":[64,115,204]", "\"top\":{\"index\":5,\"red\":1}", "top"},
      {"\"horizon\":0.5", "\"horizon\":-0.5", "horizon"},
      {"\"rotation\":0.0", "\"rotation\":\"up\"", "rotation"},
      {"\"dateTime\":\"2026-09-21T14:00:00\"", "\"dateTime\":\"2026-02-30T14:00:00\"", "dateTime"},
      {"\"dateTime\":\"2026-09-21T14:00:00\"", "\"dateTime\":\"2026-09-21T24:00:00\"", "dateTime"},
      {"\"haze\":0.0", "\"haze\":16.0", "sky"},
      {"\"groundColour\":[51,51,51]", "\"groundColour\":[51,51]", "sky"},
      {"\"name\":\"Spot\"", "\"name\":\"Spot\",\"intensityMethod\":3", "intensityMethod"},
      {"\"name\":\"Spot\"", "\"name\":\"Spot\",\"glyphDisplay\":-1", "glyphDisplay"},
      {"\"name\":\"Spot\"", "\"name\":\"Spot\",\"physicalIntensity\":-2", "physicalIntensity"},
  };
  for (const Case& c : cases) {
    std::string changed = text;
    const size_t at = changed.find(c.from);
    // The search text has to match what the file writer produces to the letter, spacing and number
    // format included. If it does not, the test stops here instead of reading back an undamaged
    // file.
    ASSERT_NE(at, std::string::npos) << c.from;
    changed.replace(at, std::strlen(c.from), c.to);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before readDwgFile opens it.
    std::ofstream(folder.path() / "bad.json") << changed;
    NyDbDatabase read(false);
    std::wstring message;
    EXPECT_EQ(read.readDwgFile(pathOf("bad.json").c_str(), &message), Korb::eInvalidInput) << c.to;
    EXPECT_NE(message.find(Korb::fromUtf8(c.key)), std::wstring::npos) << Korb::toUtf8(message);
  }
}

TEST_F(GsysSceneClasses, TheDrawingFileKeepsGradientAndImageBackgrounds) {
  NyDbObjectId gradientId, imageId;
  {
    auto* gradient = new NyDbGradientBackground();
    // Height 0 and a negative rotation are valid and must not be mistaken for unset values. The
    // refused 91 and 1.5 leave -30 and 0.25 in place, as the checks after reading show.
    ASSERT_EQ(gradient->setHeight(0), Korb::eOk);
    ASSERT_EQ(gradient->setHorizon(0.25), Korb::eOk);
    ASSERT_EQ(gradient->setRotation(-30), Korb::eOk);
    EXPECT_EQ(gradient->setRotation(91), Korb::eInvalidInput);
    EXPECT_EQ(gradient->setHorizon(1.5), Korb::eInvalidInput);
    // A colour by index keeps its index; one by layer, or index 0, is no background colour.
    ASSERT_EQ(gradient->setColorTop(NyCmEntityColor::fromIndex(5)), Korb::eOk);
    ASSERT_EQ(gradient->setColorBottom(NyCmEntityColor(1, 2, 3)), Korb::eOk);
    EXPECT_EQ(gradient->setColorMiddle(NyCmEntityColor::fromIndex(0)), Korb::eInvalidInput);
    EXPECT_EQ(gradient->setColorMiddle(NyCmEntityColor()), Korb::eInvalidInput);
    ASSERT_EQ(drawing()->addNyDbObject(gradientId, gradient), Korb::eOk);
    gradient->close();
    auto* image = new NyDbImageBackground();
    EXPECT_EQ(image->drawableType(), kGiImageBackground);
    ASSERT_EQ(image->setImageFilename(L"examples/backdrop.png"), Korb::eOk);
    ASSERT_EQ(image->setUseTiling(true), Korb::eOk);
    // A negative scale is accepted and kept with its sign, but 0 is refused because the image
    // would have no extent. The y scale then stays at 1, which is checked after reading together
    // with fitToScreen, another value not set here.
    ASSERT_EQ(image->setXScale(-0.5), Korb::eOk);
    EXPECT_EQ(image->setYScale(0), Korb::eInvalidInput);
    ASSERT_EQ(image->setYOffset(12), Korb::eOk);
    ASSERT_EQ(drawing()->addNyDbObject(imageId, image), Korb::eOk);
    image->close();
  }
  ASSERT_EQ(drawing()->saveAs(pathOf("backgrounds.json").c_str()), Korb::eOk);
  NyDbDatabase read(false);
  std::wstring message;
  ASSERT_EQ(read.readDwgFile(pathOf("backgrounds.json").c_str(), &message), Korb::eOk)
      << Korb::toUtf8(message);
  NyDbObjectId readGradient, readImage;
  // An id belongs to the database that issued it, so it cannot be used on the one just read. The
  // handle is kept in the file and leads to the same object there.
  ASSERT_EQ(read.getNyDbObjectId(readGradient, gradientId.handle()), Korb::eOk);
  ASSERT_EQ(read.getNyDbObjectId(readImage, imageId.handle()), Korb::eOk);
  NyDbObjectPointer<NyDbGradientBackground> gradient(readGradient, NyDb::kForRead);
  ASSERT_EQ(gradient.openStatus(), Korb::eOk);
  EXPECT_DOUBLE_EQ(gradient->height(), 0);
  EXPECT_DOUBLE_EQ(gradient->horizon(), 0.25);
  EXPECT_DOUBLE_EQ(gradient->rotation(), -30);
  EXPECT_EQ(gradient->colorTop(), NyCmEntityColor::fromIndex(5));
  EXPECT_EQ(gradient->colorBottom(), NyCmEntityColor(1, 2, 3));
  NyDbObjectPointer<NyDbImageBackground> image(readImage, NyDb::kForRead);
  ASSERT_EQ(image.openStatus(), Korb::eOk);
  EXPECT_EQ(image->imageFilename(), L"examples/backdrop.png");
  EXPECT_TRUE(image->useTiling());
  EXPECT_TRUE(image->fitToScreen());
  EXPECT_DOUBLE_EQ(image->xScale(), -0.5);
  EXPECT_DOUBLE_EQ(image->yScale(), 1);
  EXPECT_DOUBLE_EQ(image->yOffset(), 12);
}

TEST_F(GsysSceneClasses, TheDrawingFileKeepsAnEnvironmentAndTheViewsToneAndRefusesABadTone) {
  NyDbObjectId environmentId;
  {
    auto* environment = new NyDbIBLBackground();
    EXPECT_EQ(environment->drawableType(), kGiIBLBackground);
    ASSERT_EQ(environment->setEnable(true), Korb::eOk);
    ASSERT_EQ(environment->setIBLImageName(L"C:\\Env\\studio.hdr"), Korb::eOk);
    ASSERT_EQ(drawing()->addNyDbObject(environmentId, environment), Korb::eOk);
    environment->close();
    NyGiPhotographicExposureParameters tone;
    EXPECT_EQ(tone.setBrightness(201), Korb::eInvalidInput);
    EXPECT_EQ(tone.setWhitePoint(500), Korb::eInvalidInput);
    ASSERT_EQ(tone.setBrightness(80), Korb::eOk);
    ASSERT_EQ(tone.setWhitePoint(7000), Korb::eOk);
    NyDbObjectPointer<NyDbViewportTableRecord> record(drawing()->currentViewportTableRecordId(),
                                                      NyDb::kForWrite);
    // The view holds only the id of the background, so the environment is added to the drawing
    // first. The tone has no id: it is filled as a plain value and handed to the record whole. Its
    // refused brightness of 201 and white point of 500 never reach the record.
    record->setBackground(environmentId);
    ASSERT_EQ(record->setToneOperatorParameters(tone), Korb::eOk);
  }
  ASSERT_EQ(drawing()->saveAs(pathOf("environment.json").c_str()), Korb::eOk);
  NyDbDatabase read(false);
  std::wstring message;
  ASSERT_EQ(read.readDwgFile(pathOf("environment.json").c_str(), &message), Korb::eOk)
      << Korb::toUtf8(message);
  NyDbObjectId readEnvironment;
  ASSERT_EQ(read.getNyDbObjectId(readEnvironment, environmentId.handle()), Korb::eOk);
  {
    NyDbObjectPointer<NyDbIBLBackground> environment(readEnvironment, NyDb::kForRead);
    ASSERT_EQ(environment.openStatus(), Korb::eOk);
    EXPECT_TRUE(environment->enable());
    EXPECT_EQ(environment->IBLImageName(), L"C:\\Env\\studio.hdr");
    NyDbObjectPointer<NyDbViewportTableRecord> record(read.currentViewportTableRecordId(), NyDb::kForRead);
    EXPECT_DOUBLE_EQ(record->toneOperatorParameters().brightness(), 80);
    EXPECT_DOUBLE_EQ(record->toneOperatorParameters().whitePoint(), 7000);
  }

  std::ifstream in(folder.path() / "environment.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The value is written with its decimal, as 80.0. Searching for the key together with the number
  // set above finds the view's tone and nothing with another brightness.
  const size_t at = text.find("\"brightness\":80.0");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, std::strlen("\"brightness\":80.0"), "\"brightness\":-3.0");
  std::ofstream(folder.path() / "bad.json") << text;
  NyDbDatabase bad(false);
  // The same message variable served the earlier read, which succeeded. Finding the key in it now
  // shows that this read filled it in.
  EXPECT_EQ(bad.readDwgFile(pathOf("bad.json").c_str(), &message), Korb::eInvalidInput);
  EXPECT_NE(message.find(L"brightness"), std::wstring::npos) << Korb::toUtf8(message);
}
