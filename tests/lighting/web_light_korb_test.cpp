// The web light example through korb: the properties palette's web file row chooses the wall washer
// in the web file dialog, the render shows its light on the wall, and the lamp colour row's 2700 K
// makes the second render warmer; the saved drawing keeps both.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "host/testkit/image_file_reader.h"
#include "host/testkit/korb_run.h"
#include "host/testkit/temp_folder.h"

namespace {

using Korb::Testkit::exampleFile;

struct Light {
  double red = 0, blue = 0, brightest = 0;
};

Light lightOf(const std::filesystem::path& path) {
  Korb::Testkit::ReadImage image;
  std::string error;
  EXPECT_TRUE(Korb::Testkit::readPngFile(path, image, error)) << error;
  Light light;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.pixel(x, y);
      light.red += p[0], light.blue += p[2];
      light.brightest = std::max<double>(light.brightest, p[0]);
    }
  }
  return light;
}

TEST(WebLightKorb, TheWallWasherLightsTheWallAndTheWarmLampTintsIt) {
  Korb::Testkit::TempFolder folder;
  // The drawing and the script name the web files from the repository's root.
  std::filesystem::create_directories(folder / "examples");
  std::filesystem::copy(std::filesystem::path(exampleFile("webs")), folder / "examples" / "webs");
  const Korb::Testkit::KorbRun run =
      Korb::Testkit::runKorb({"--save", (folder / "saved.json").string(), exampleFile("web-light.json"),
                              exampleFile("web-light.scr")},
                             folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("    Web file: examples/webs/downlight.ies [...]\n"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("[File dialog] Select Photometric Web File\n"), std::string::npos);
  EXPECT_NE(run.output.find("examples\\webs\\wallwash.ies [...]\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("  Lamp color: 2700 K [...]\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("it lights as a point light"), std::string::npos) << run.output;

  // The dialog's preview pane, saved before the file was chosen, draws the washer's polar curve in red.
  EXPECT_NE(run.output.find("  The preview was saved as web-preview.png.\n"), std::string::npos) << run.output;
  Korb::Testkit::ReadImage preview;
  std::string error;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "web-preview.png", preview, error)) << error;
  int redPixels = 0;
  for (int y = 0; y < preview.height; ++y) {
    for (int x = 0; x < preview.width; ++x) {
      const std::uint8_t* p = preview.pixel(x, y);
      redPixels += p[0] > 150 && p[1] < 80 && p[2] < 80;
    }
  }
  EXPECT_GT(redPixels, 50);

  const Light cool = lightOf(folder / "web-wallwash.png"), warm = lightOf(folder / "web-2700k.png");
  EXPECT_GT(cool.brightest, 150);  // the washer's pool on the wall
  EXPECT_GT(warm.red / warm.blue, 1.3 * (cool.red / cool.blue));

  std::ifstream saved(folder / "saved.json");
  const nlohmann::json drawing = nlohmann::json::parse(saved);
  for (const auto& object : drawing["objects"]) {
    if (object["class"] != "NyDbLight") continue;
    const auto& fields = object["fields"]["NyDbLight"];
    EXPECT_NE(fields["webFile"].get<std::string>().find("wallwash.ies"), std::string::npos);
    EXPECT_EQ(fields["lampColorTemp"], 2700.0);
    EXPECT_EQ(fields["lampColorType"], 0);
  }
}

TEST(WebLightKorb, AWebLightWhoseFileIsMissingLightsAsAPointLightAndTheRenderSaysSo) {
  Korb::Testkit::TempFolder folder;
  std::ofstream(folder / "render.scr") << "RENDER\n";
  const Korb::Testkit::KorbRun run = Korb::Testkit::runKorb(
      {exampleFile("web-light.json"), (folder / "render.scr").string()}, folder.path());
  EXPECT_NE(
      run.output.find("Render: examples/webs/downlight.ies: no such file; it lights as a point light.\n"),
      std::string::npos)
      << run.output;
  EXPECT_TRUE(std::filesystem::exists(folder / "web-light.png"));
}

}  // namespace
