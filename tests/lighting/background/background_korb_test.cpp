// The background example as a user runs it: BACKGROUND opens the dialog on the courtyard; a turned
// three-colour gradient, its preview saved and rendered behind the courtyard; then the backdrop
// image tiled at scale 0.5, its preview saved and rendered.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "host/testkit/image_file_reader.h"
#include "host/testkit/korb_run.h"

namespace {

int distance(const std::uint8_t* pixel, int red, int green, int blue) {
  return std::abs(pixel[0] - red) + std::abs(pixel[1] - green) + std::abs(pixel[2] - blue);
}

TEST(BackgroundExample, TheGradientAndTheTiledImageShowInTheirPreviewsAndBehindTheCourtyard) {
  const Korb::Testkit::TempFolder folder;
  std::filesystem::create_directories(folder / "examples");
  std::filesystem::copy_file(Korb::Testkit::exampleFile("backdrop.png"),
                             folder / "examples" / "backdrop.png");
  const Korb::Testkit::KorbRun run = Korb::Testkit::runKorb(
      {Korb::Testkit::exampleFile("courtyard.json"), Korb::Testkit::exampleFile("background.scr")},
      folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  Korb::Testkit::ReadImage preview, gradient, tiles, tiled;
  std::string error;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "background-gradient-preview.png", preview, error))
      << error;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "background-gradient.png", gradient, error)) << error;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "background-image-preview.png", tiles, error)) << error;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "background-image.png", tiled, error)) << error;
  // Turned by 30 degrees: the top colour in the top-left corner, the bottom one in the opposite one,
  // in the preview and in the render alike.
  EXPECT_LT(distance(preview.pixel(1, 1), 250, 120, 40), 60);
  EXPECT_LT(distance(preview.pixel(preview.width - 2, preview.height - 2), 40, 90, 170), 60);
  EXPECT_LT(distance(gradient.pixel(1, 1), 250, 120, 40), 60);
  // The tiled image: the same picture repeats along the render's top row, a tile apart.
  EXPECT_GT(distance(tiled.pixel(1, 1), 250, 120, 40), 60);
  int repeats = 0;
  for (int x = 8; x < tiled.width; ++x)
    repeats += std::equal(tiled.pixel(x, 4), tiled.pixel(x, 4) + 3, tiled.pixel(4, 4));
  EXPECT_GT(repeats, 3);
  EXPECT_NE(run.output.find("combo 5019: \"Tile\""), std::string::npos) << run.output;
}

}  // namespace
