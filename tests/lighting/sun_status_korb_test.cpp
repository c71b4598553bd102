// The sun example as a user runs it: korb on the sunless courtyard switches the sun on through the
// warning and the exposure question, renders, moves the drawing to the other hemisphere and renders
// again; the second image has its shadows elsewhere.
#include <gtest/gtest.h>

#include "host/testkit/image_file_reader.h"
#include "host/testkit/korb_run.h"

namespace {

// The share of the image in deep shadow.
double darkShare(const Korb::Testkit::ReadImage& image) {
  int dark = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.pixel(x, y);
      dark += p[0] + p[1] + p[2] < 120;
    }
  }
  return double(dark) / (double(image.width) * image.height);
}

}  // namespace

TEST(SunStatusExample, TheNewSunLightsTheCourtyardAndItsShadowsMoveWithThePlace) {
  const Korb::Testkit::TempFolder folder;
  const Korb::Testkit::KorbRun run = Korb::Testkit::runKorb(
      {Korb::Testkit::exampleFile("sun-courtyard.json"), Korb::Testkit::exampleFile("sun-status.scr")},
      folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Pressed: 1001 Switch the sun on"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Command: _RENDEREXPOSURE\n[Render exposure] shown: brightness"),
            std::string::npos)
      << run.output;
  Korb::Testkit::ReadImage rome, sydney;
  std::string error;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "sun-rome.png", rome, error)) << error;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "sun-sydney.png", sydney, error)) << error;
  ASSERT_EQ(rome.width, 640);
  // June: a high sun in Rome, a low winter sun in Sydney whose shadows cover much more of the floor.
  EXPECT_GT(darkShare(sydney), darkShare(rome) + 0.1);
}
