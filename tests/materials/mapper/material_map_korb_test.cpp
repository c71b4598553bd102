// The MATERIALMAP example through korb: the copied and the reset mappings move the textures of the
// brick block and the globe in the render, the rest stays as it was, and paper space is refused.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/testkit/image_file_reader.h"
#include "host/testkit/korb_run.h"
#include "host/testkit/temp_folder.h"

namespace {

using Korb::Testkit::exampleFile;

Korb::Testkit::ReadImage renderWith(const Korb::Testkit::TempFolder& folder, const char* script,
                                    std::string& output) {
  const Korb::Testkit::KorbRun run = Korb::Testkit::runKorb(
      {"--profile", (folder / "profile").string(), exampleFile("materials.json"), exampleFile(script)},
      folder.path());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  output = run.output;
  Korb::Testkit::ReadImage image;
  std::string error;
  EXPECT_TRUE(Korb::Testkit::readPngFile(folder / "materials.png", image, error)) << error;
  return image;
}

// The mean difference of the colour channels over a block of the two images.
double differenceAround(const Korb::Testkit::ReadImage& a, const Korb::Testkit::ReadImage& b, int cx,
                        int cy) {
  double sum = 0;
  int count = 0;
  for (int y = cy - 20; y < cy + 20; ++y) {
    for (int x = cx - 20; x < cx + 20; ++x) {
      for (int c = 0; c < 3; ++c, ++count) sum += std::abs(int(a.pixel(x, y)[c]) - int(b.pixel(x, y)[c]));
    }
  }
  return sum / count;
}

TEST(MaterialMapKorb, TheExampleMovesTheTexturesOfTheBlockAndTheGlobeOnly) {
  Korb::Testkit::TempFolder before, after;
  std::string plainOutput, mapOutput;
  const Korb::Testkit::ReadImage original = renderWith(before, "render-materials.scr", plainOutput);
  const Korb::Testkit::ReadImage mapped = renderWith(after, "materials-map.scr", mapOutput);
  ASSERT_EQ(original.width, mapped.width);
  EXPECT_NE(mapOutput.find("cannot be used in paper space"), std::string::npos) << mapOutput;
  EXPECT_NE(mapOutput.find("Select exactly one object"), std::string::npos) << mapOutput;
  // The brick block and the globe; the back wall and the floor in front keep their look.
  EXPECT_GT(differenceAround(original, mapped, 330, 450), 10);
  EXPECT_GT(differenceAround(original, mapped, 900, 330), 10);
  EXPECT_LT(differenceAround(original, mapped, 600, 100), 1);
  EXPECT_LT(differenceAround(original, mapped, 640, 650), 1);
}

}  // namespace
