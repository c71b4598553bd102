// The sun properties example as a user runs it: the palette printed with its nineteen properties and
// the city, two renders whose shadows move with the hour, a day double-clicked, and a second run with
// the same profile that shows the palette as it was left.
#include <gtest/gtest.h>

#include "host/testkit/image_file_reader.h"
#include "host/testkit/korb_run.h"

namespace {

// Pixels whose colours differ between the two images.
int changedPixels(const Korb::Testkit::ReadImage& a, const Korb::Testkit::ReadImage& b) {
  int changed = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const std::uint8_t* p = a.pixel(x, y);
      const std::uint8_t* q = b.pixel(x, y);
      changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
    }
  }
  return changed;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

}  // namespace

TEST(SunPropertiesExample, ThePaletteMovesTheSunAndOpensAsItWasLeft) {
  const Korb::Testkit::TempFolder folder;
  const Korb::Testkit::TempFolder profile;
  const Korb::Testkit::KorbRun first = Korb::Testkit::runKorb(
      {"--profile", profile.path().string(), Korb::Testkit::exampleFile("sun-courtyard.json"),
       Korb::Testkit::exampleFile("sun-properties.scr")},
      folder.path());
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const std::string& out = first.output;
  EXPECT_NE(out.find("[Palette] Sun Properties"), std::string::npos) << out;
  EXPECT_NE(out.find("    City: Rome, Italy\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  Status: On\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  Date: 12/21/2026 [...]\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  Daylight Saving: Yes\n"), std::string::npos) << out;
  EXPECT_EQ(count(out, "is skipped"), 0u) << out;
  Korb::Testkit::ReadImage morning, afternoon;
  std::string error;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "sun-0900.png", morning, error)) << error;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "sun-1600.png", afternoon, error)) << error;
  // The shadows fall on the other side of the walls and the objects.
  EXPECT_GT(changedPixels(morning, afternoon), morning.width * morning.height / 20);

  const Korb::Testkit::KorbRun second = Korb::Testkit::runKorb(
      {"--profile", profile.path().string(), Korb::Testkit::exampleFile("sun-courtyard.json"),
       Korb::Testkit::exampleFile("sun-properties-again.scr")},
      folder.path());
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("  [Geographic Location] (minimized)\n"), std::string::npos) << second.output;
}
