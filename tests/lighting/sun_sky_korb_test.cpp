// The sun & sky example as a user runs it: the courtyard's view turned to show the sky, the sky
// status chosen in the sun properties palette, and three renders: a blue day sky behind the walls, a
// greyer one after the sky button's dialog raised the haze (its previews saved before and after),
// and the night colour after sunset.
#include <gtest/gtest.h>

#include "host/testkit/image_file_reader.h"
#include "host/testkit/korb_run.h"

namespace {

struct Rgb {
  int red, green, blue;
};

Rgb skyAt(const Korb::Testkit::ReadImage& image) {
  const std::uint8_t* p = image.pixel(image.width / 2, 4);
  return {p[0], p[1], p[2]};
}

}  // namespace

TEST(SunSkyExample, TheSkyShowsBehindTheCourtyardHazierWithHazeAndInTheNightColourAfterSunset) {
  const Korb::Testkit::TempFolder folder;
  const Korb::Testkit::KorbRun run = Korb::Testkit::runKorb(
      {"--profile", (folder / "profile").string(), Korb::Testkit::exampleFile("sun-courtyard.json"),
       Korb::Testkit::exampleFile("sun-sky.scr")},
      folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Status: Sky Background and Illumination"), std::string::npos) << run.output;
  Korb::Testkit::ReadImage day, haze, night;
  std::string error;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "sun-sky-day.png", day, error)) << error;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "sun-sky-haze.png", haze, error)) << error;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "sun-sky-night.png", night, error)) << error;
  const Rgb clear = skyAt(day), hazy = skyAt(haze), dark = skyAt(night);
  EXPECT_GT(clear.blue, clear.red + 30);                          // a blue day sky
  EXPECT_LT(hazy.blue - hazy.red, (clear.blue - clear.red) / 2);  // haze greys it
  EXPECT_NEAR(dark.red, 20, 3);                                   // the night colour
  EXPECT_NEAR(dark.blue, 60, 3);

  // The sky button's dialog previewed the drawing's sky, and the hazier one after haze 8.
  EXPECT_NE(run.output.find("[Dialog 5001]"), std::string::npos) << run.output;
  Korb::Testkit::ReadImage preview, hazier;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "sun-sky-preview.png", preview, error)) << error;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "sun-sky-preview-haze.png", hazier, error)) << error;
  const Rgb previewed = skyAt(preview), previewedHazier = skyAt(hazier);
  EXPECT_GT(previewed.blue, previewed.red + 30);
  EXPECT_LT(previewedHazier.blue - previewedHazier.red, (previewed.blue - previewed.red) / 2);
}
