// The legacy lights example through korb: the drawing is what the drawing tool makes, its three
// legacy lights become drawing lights that the list shows and the render uses, and the saved drawing
// keeps no legacy light.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "host/testkit/korb_run.h"
#include "host/testkit/temp_folder.h"
#include "host/tools/courtyard_drawing.h"
#include "hostapi/scene/light.h"

namespace {

using Korb::Testkit::exampleFile;

TEST(LegacyLightsKorb, TheExampleFileIsWhatTheDrawingToolMakes) {
  Korb::Testkit::TempFolder folder;
  NyDbLight::desc();
  std::unique_ptr<NyDbDatabase> built = Korb::Examples::buildLegacyLightsCourtyardDrawing();
  ASSERT_EQ(built->saveAs(folder.hostPath("legacy.json").c_str()), Korb::eOk);
  EXPECT_EQ(Korb::Testkit::readTextFile(folder / "legacy.json"),
            Korb::Testkit::readTextFile(exampleFile("legacy-lights.json")))
      << "examples/legacy-lights.json is out of date: run build/tools/korb-make-courtyard --legacy-lights";
}

TEST(LegacyLightsKorb, TheExampleConvertsTheThreeLightsOnce) {
  Korb::Testkit::TempFolder folder;
  const Korb::Testkit::KorbRun run = Korb::Testkit::runKorb(
      {exampleFile("legacy-lights.json"), exampleFile("legacy-lights.scr")}, folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(
      run.output.find("[Lights in Model]\n  Type | Name ^\nPick-first set: none\nCommand: CONVERTOLDLIGHTS"),
      std::string::npos)
      << run.output;
  const std::size_t first = run.output.find("3 legacy lights converted to drawing lights.");
  ASSERT_NE(first, std::string::npos) << run.output;
  // The open list shows them at once.
  EXPECT_NE(
      run.output.find("  distant light | DUSK\n  point light   | LAMP\n  spot light    | SPOT\n", first),
      std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("0 legacy lights converted to drawing lights.", first), std::string::npos)
      << run.output;
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "legacy-lights.png"));

  std::ifstream saved(folder.path() / "legacy-lights-converted.json");
  const nlohmann::json drawing = nlohmann::json::parse(saved);
  int lights = 0, legacyRecords = 0;
  for (const auto& object : drawing["objects"]) {
    if (object["class"] == "NyDbLight") ++lights;
    if (object["class"] == "NyDbXrecord" && object.dump().find("\"TYPE\"") != std::string::npos)
      ++legacyRecords;
  }
  EXPECT_EQ(lights, 3);
  EXPECT_EQ(legacyRecords, 0);
}

}  // namespace
