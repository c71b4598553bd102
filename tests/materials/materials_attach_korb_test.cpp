// The attach example through korb: the walls' layer takes the brick, renders red, gives it back for
// Global and renders grey; the saved layer table holds what the dialog showed last.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/testkit/image_file_reader.h"
#include "host/testkit/korb_run.h"
#include "host/testkit/temp_folder.h"

namespace {

using Korb::Testkit::exampleFile;

// The mean colour of a block of the image round a point on the left wall.
std::array<double, 3> wallColour(const std::filesystem::path& file) {
  Korb::Testkit::ReadImage image;
  std::string error;
  EXPECT_TRUE(Korb::Testkit::readPngFile(file, image, error)) << error;
  std::array<double, 3> sum{};
  int count = 0;
  for (int y = 150; y < 170; ++y) {
    for (int x = 20; x < 40; ++x, ++count) {
      for (int c = 0; c < 3; ++c) sum[std::size_t(c)] += image.pixel(x, y)[c];
    }
  }
  for (double& channel : sum) channel /= count;
  return sum;
}

TEST(MaterialsAttachKorb, TheWallsRenderInBrickThenInGlobalAndTheLayerTableKeepsIt) {
  Korb::Testkit::TempFolder folder;
  const auto run =
      Korb::Testkit::runKorb({"--profile", (folder / "profile").string(), exampleFile("courtyard.json"),
                              exampleFile("materials-attach.scr")},
                             folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Walls | <4> Brick | <0>"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Walls | <1> Global |  |"), std::string::npos) << run.output;
  const auto brick = wallColour(folder / "courtyard-brick.png");
  const auto global = wallColour(folder / "courtyard-global.png");
  EXPECT_GT(brick[0], brick[1] + 60);
  EXPECT_LT(std::abs(global[0] - global[1]), 30);
  const nlohmann::json saved =
      nlohmann::json::parse(Korb::Testkit::readTextFile(folder / "courtyard-attached.json"));
  std::string globalHandle;
  std::string wallsMaterial;
  for (const auto& object : saved["objects"]) {
    const auto& fields = object["fields"];
    if (object["class"] == "NyDbMaterial" && fields["NyDbMaterial"]["name"] == "Global")
      globalHandle = object["handle"];
    if (object["class"] == "NyDbLayerTableRecord" && fields["NyDbSymbolTableRecord"]["name"] == "Walls") {
      wallsMaterial = fields["NyDbLayerTableRecord"]["material"];
    }
  }
  EXPECT_FALSE(globalHandle.empty());
  EXPECT_EQ(wallsMaterial, globalHandle);
}

}  // namespace
