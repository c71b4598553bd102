// ANIPATH run by korb on the example drawing, as a user's script runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/testkit/korb_run.h"
#include "host/testkit/program_run.h"
#include "host/testkit/temp_folder.h"

namespace {

using Korb::Testkit::KorbRun;

// The folder is where the run resolves relative names: a script can be passed as plain
// "record.scr", and the video turns up there.
KorbRun korb(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
  return Korb::Testkit::runKorb(arguments, folder);
}

std::string example(const std::string& name) {
  return (std::filesystem::path(KORB_TEST_FIXTURES) / ".." / ".." / "examples" / name).string();
}

// A file that cannot be opened gives an empty text, so a search for something expected in it
// fails.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AniPathKorb, OkKeepsTheSettingsAndTheNextOpeningShowsThem) {
  Korb::Testkit::TempFolder folder;
  const std::string saved = (folder / "saved.json").string();
  const KorbRun run =
      korb({"--save", saved, example("motion-path.json"), example("motion-path.scr")}, folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The script opens the dialog twice, and the second opening is the first ANIPATH after the OK.
  // If no OK was printed, the inner search gives npos, the outer search started there gives npos
  // too, and the assertion below catches both cases.
  const auto second = run.output.find("Command: ANIPATH", run.output.find("Closed: OK"));
  ASSERT_NE(second, std::string::npos) << run.output;
  // Cut off here so that the first opening, where the same values may have been printed, cannot
  // satisfy the checks.
  const std::string reopened = run.output.substr(second);
  EXPECT_NE(reopened.find("combo 6003: \"Drive\""), std::string::npos) << reopened;
  EXPECT_NE(reopened.find("(Tower)\""), std::string::npos) << reopened;
  EXPECT_NE(reopened.find("edit 6017: \"120\""), std::string::npos) << reopened;
  EXPECT_NE(reopened.find("edit 6019: \" 4.00\""), std::string::npos) << reopened;
  const std::string drawing = readFile(saved);
  EXPECT_NE(drawing.find("AnimationDialogSettings"), std::string::npos);
  EXPECT_NE(drawing.find("NyDbMotionPath"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder / "motion-path.wmv"));
}

using VideoFacts = Korb::Testkit::VideoProbe;

VideoFacts probe(const std::filesystem::path& video) {
  return Korb::Testkit::probeVideo(video);
}

// Changes the first occurrence only. A text that lacks the wanted part is returned unchanged and
// fails the test, so a reworded script cannot quietly record the same format four times.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The example recording in each format: 120 frames of 320 x 240 at 30 a second, 4 seconds long.
TEST(AniPathKorb, TheExampleRecordsItsAnimationInEveryFormat) {
  const std::string script = readFile(example("motion-path-video.scr"));
  for (const std::string format : {"AVI", "WMV", "MPG", "MOV"}) {
    SCOPED_TRACE(format);
    // A fresh folder for each format, so that a video from an earlier round cannot be taken for
    // this one.
    Korb::Testkit::TempFolder folder;
    Korb::Testkit::writeTextFile(
        folder / "record.scr", replaced(script, "@dialog 1105 choose WMV", "@dialog 1105 choose " + format));
    const KorbRun run = korb({example("motion-path.json"), "record.scr"}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The dialog's choice is in capitals but the file extension is in small letters: "AVI" becomes
    // ".avi".
    std::string extension = "." + format;
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    const std::filesystem::path video = folder / ("motion-path" + extension);
    ASSERT_TRUE(std::filesystem::exists(video)) << run.output;
    const VideoFacts facts = probe(video);
    EXPECT_EQ(facts.width, 320);
    EXPECT_EQ(facts.height, 240);
    EXPECT_EQ(facts.frames, 120);
    EXPECT_NEAR(facts.duration, 4.0, 0.05);
    // Stops before the division below when the probe found no duration.
    ASSERT_GT(facts.duration, 0);
    // The margin fits the one for the duration: 120 frames in 4.05 seconds make 29.6 a second, and
    // in 3.95 seconds 30.4, both within half a frame of 30.
    EXPECT_NEAR(facts.frames / facts.duration, 30.0, 0.5);
  }
}

TEST(AniPathKorb, CancelTakesTheNewPathOut) {
  Korb::Testkit::TempFolder folder;
  const std::string saved = (folder / "saved.json").string();
  const KorbRun run =
      korb({"--save", saved, example("motion-path.json"), example("motion-path-cancel.scr")}, folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The pick and the name dialog must show up in the output; without them there would be no new
  // path for Cancel to take out.
  EXPECT_NE(run.output.find("Select path: 10,20,12"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("[Dialog 6003] Path Name"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Closed: Cancel"), std::string::npos) << run.output;
  // The quotes make this match a whole string in the saved drawing and not a part of a longer
  // name.
  EXPECT_EQ(readFile(saved).find("\"Loop\""), std::string::npos);
}

}  // namespace
