// ANIPATH run by korb on the example drawing, as a user's script runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/testkit/temp_folder.h"

namespace {

// The exit code stays -1 when the program could not be started or did not end by itself, so
// comparing it with 0 catches these cases too.
struct KorbRun {
  int exitCode = -1;
  std::string output;
};

KorbRun korb(const std::string& arguments) {
  // Error output is joined to the normal output, so a failed check can print everything the run
  // wrote.
  const std::string command = std::string(KORB_BIN_DIR) + "/korb " + arguments + " 2>&1";
  KorbRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return run;
  }
  std::array<char, 4096> buffer{};
  // fread returns 0 at the end of the output, which ends the loop. Everything is read before
  // pclose waits for the program.
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
    run.output.append(buffer.data(), n);
  }
  // pclose gives a wait status, not the exit code. The code can be taken out of it only when the
  // program exited normally, not when a signal ended it.
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string example(const std::string& name) {
  return (std::filesystem::path(KORB_TEST_FIXTURES) / ".." / ".." / "examples" / name).string();
}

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
      korb("--save " + saved + " " + example("motion-path.json") + " " + example("motion-path.scr"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The search starts at the first OK, so it finds the second opening of the dialog. If there was
  // no OK, the inner search gives npos, the outer one then finds nothing, and the assertion below
  // stops the test.
  const auto second = run.output.find("Command: ANIPATH", run.output.find("Closed: OK"));
  ASSERT_NE(second, std::string::npos) << run.output;
  // Cut here so that text listed by the first opening cannot satisfy the checks.
  const std::string reopened = run.output.substr(second);
  EXPECT_NE(reopened.find("combo 6003: \"Drive\""), std::string::npos) << reopened;
  EXPECT_NE(reopened.find("(Tower)\""), std::string::npos) << reopened;
  EXPECT_NE(reopened.find("edit 6017: \"120\""), std::string::npos) << reopened;
  EXPECT_NE(reopened.find("edit 6019: \" 4.00\""), std::string::npos) << reopened;
  const std::string drawing = readFile(saved);
  EXPECT_NE(drawing.find("AnimationDialogSettings"), std::string::npos);
  EXPECT_NE(drawing.find("NyDbMotionPath"), std::string::npos);
}

TEST(AniPathKorb, CancelTakesTheNewPathOut) {
  Korb::Testkit::TempFolder folder;
  const std::string saved = (folder / "saved.json").string();
  const KorbRun run =
      korb("--save " + saved + " " + example("motion-path.json") + " " + example("motion-path-cancel.scr"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // These checks show that a path was picked and its name asked for. Without them the missing name
  // at the end would prove nothing.
  EXPECT_NE(run.output.find("Select path: 10,20"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("[Dialog 6003] Path Name"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Closed: Cancel"), std::string::npos) << run.output;
  EXPECT_EQ(readFile(saved).find("\"Loop\""), std::string::npos);
}

}  // namespace
