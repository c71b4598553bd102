// Image-based lighting as a user meets it in korb: the host starts the module's render reactors
// after it loads, so SETVAR IBLENVIRONMENT gives the courtyard's viewport its environment, which the
// render shows behind the scene and the saved drawing keeps; switched off, the frame shows the
// drawing view's colour again.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "host/testkit/image_file_reader.h"
#include "host/testkit/korb_run.h"

namespace {

// Each line answers one prompt, and both 64 by 36 frames come from a single run. The switched-off
// frame is rendered last, so -1 is also the state that the saved drawing holds.
constexpr const char* kScript =
    "VPOINT\n-14,-20,4\n"
    "SETVAR\nIBLENVIRONMENT\n1\n-RENDER\nL\nW\n64\n36\nY\non.png\n"
    "SETVAR\nIBLENVIRONMENT\n-1\n-RENDER\nL\nW\n64\n36\nY\noff.png\n";

// Returns a null value when no object has the handle, so a dangling reference shows up in the
// caller's class check.
nlohmann::json objectOfHandle(const nlohmann::json& drawing, const std::string& handle) {
  for (const nlohmann::json& object : drawing["objects"]) {
    if (object["handle"] == handle) return object;
  }
  return {};
}

TEST(IBLExample, TheVariableGivesTheViewportItsEnvironmentSeenBehindTheCourtyard) {
  const Korb::Testkit::TempFolder folder;
  Korb::Testkit::writeTextFile(folder / "ibl.scr", kScript);
  // The script names its images without a folder; the run is given the temporary folder's path,
  // and the images are read back from there.
  const Korb::Testkit::KorbRun run =
      Korb::Testkit::runKorb({"--save", (folder / "saved.json").string(),
                              Korb::Testkit::exampleFile("courtyard.json"), (folder / "ibl.scr").string()},
                             folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;

  Korb::Testkit::ReadImage on, off;
  std::string error;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "on.png", on, error)) << error;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "off.png", off, error)) << error;
  // The middle of the top row. The drawing view's own colour could not pass these checks: its
  // channels of 33 and 48 differ by 15, less than the 40 asked for, and 48 is below 150.
  const std::uint8_t* sky = on.pixel(32, 0);  // the clear noon sky above the walls
  EXPECT_GT(sky[2], sky[0] + 40);
  EXPECT_GT(sky[2], 150);
  const std::uint8_t* view = off.pixel(32, 0);  // the drawing view's own colour
  EXPECT_EQ(view[0], 33);
  EXPECT_EQ(view[2], 48);

  std::ifstream in(folder / "saved.json");
  const nlohmann::json drawing = nlohmann::json::parse(in);
  // The header stores a variable as its type and value, so the type is checked along with the
  // number.
  EXPECT_EQ(drawing["header"]["IBLENVIRONMENT"], nlohmann::json::array({"short", -1}));
  nlohmann::json record;
  for (const nlohmann::json& object : drawing["objects"]) {
    if (object["class"] == "NyDbViewportTableRecord") record = object;
  }
  // The conversion to a string throws if the record has no background, which also fails the test.
  const std::string backgroundHandle = record["fields"]["NyDbAbstractViewTableRecord"]["background"];
  const nlohmann::json background = objectOfHandle(drawing, backgroundHandle);
  ASSERT_EQ(background["class"], "NyDbIBLBackground") << background.dump();
  EXPECT_EQ(background["fields"]["NyDbIBLBackground"]["enabled"], false);
  const std::string image = background["fields"]["NyDbIBLBackground"]["image"];
  // Only the end of the path is compared, because the folder in front depends on where the program
  // was built.
  EXPECT_NE(image.find("Environments\\clear-noon.hdr"), std::string::npos) << image;
}

TEST(IBLExample, ASolidBackgroundInPlaceOfTheEnvironmentSwitchesTheNumberOff) {
  const Korb::Testkit::TempFolder folder;
  // The dialog's solid background displaces environment 2. The variable goes to -2 and not to 0,
  // so the chosen entry can still be switched on again.
  Korb::Testkit::writeTextFile(folder / "solid.scr",
                               "SETVAR\nIBLENVIRONMENT\n2\nBACKGROUND\n@dialog 5001 index 1\n@dialog ok\n");
  const Korb::Testkit::KorbRun run =
      Korb::Testkit::runKorb({"--save", (folder / "saved.json").string(),
                              Korb::Testkit::exampleFile("courtyard.json"), (folder / "solid.scr").string()},
                             folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::ifstream in(folder / "saved.json");
  const nlohmann::json drawing = nlohmann::json::parse(in);
  EXPECT_EQ(drawing["header"]["IBLENVIRONMENT"], nlohmann::json::array({"short", -2}));
  nlohmann::json record;
  for (const nlohmann::json& object : drawing["objects"]) {
    if (object["class"] == "NyDbViewportTableRecord") record = object;
  }
  const std::string backgroundHandle = record["fields"]["NyDbAbstractViewTableRecord"]["background"];
  // The number alone would also be -2 for an environment merely switched off; the saved class
  // shows that it was really replaced.
  EXPECT_EQ(objectOfHandle(drawing, backgroundHandle)["class"], "NyDbSolidBackground");
}

}  // namespace
