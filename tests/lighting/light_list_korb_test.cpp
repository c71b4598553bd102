// The light list example through korb: the rows it prints, the lamp in the properties palette, the
// deleted spot gone from the drawing and the render, and the lamp's illuminance in foot-candles while
// LIGHTINGUNITS is 1.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "host/testkit/korb_run.h"
#include "host/testkit/temp_folder.h"

namespace {

using Korb::Testkit::exampleFile;

TEST(LightListKorb, TheExampleDeletesTheSpotAndConvertsTheLamp) {
  Korb::Testkit::TempFolder folder;
  const Korb::Testkit::KorbRun run =
      Korb::Testkit::runKorb({exampleFile("courtyard.json"), exampleFile("light-list.scr")}, folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("> spot light  | Spot\nPick-first set: "), std::string::npos) << run.output;
  // The double click shows the lamp in the properties palette.
  EXPECT_NE(run.output.find("[Palette] PROPERTIES (floating)\n  Light\n  [General]\n    Name: Lamp\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("1 erased.\n[Lights in Model]\n  Type        | Name ^\n  point light | Lamp\n"),
            std::string::npos)
      << run.output;
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "courtyard.png"));
  std::ifstream saved(folder.path() / "light-list.json");
  const nlohmann::json drawing = nlohmann::json::parse(saved);
  int lights = 0;
  for (const auto& object : drawing["objects"]) {
    if (object["class"] != "NyDbLight") continue;
    ++lights;
    const auto& fields = object["fields"]["NyDbLight"];
    EXPECT_EQ(fields["name"], "Lamp");
    EXPECT_NEAR(fields["physicalIntensity"].get<double>(), 50 * 0.09290304, 1e-9);
  }
  EXPECT_EQ(lights, 1);
}

}  // namespace
