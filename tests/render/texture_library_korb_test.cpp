// A render through korb on a host that could download the texture library: the script answers the
// library's question or leaves it to its default, and the render goes on either way.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/testkit/temp_folder.h"

namespace {

struct KorbRun {
  int exitCode = -1;
  std::string output;
};

// Runs korb in the folder, where the example drawing saves its image.
KorbRun korbIn(const std::filesystem::path& folder, const std::string& arguments) {
  const std::string command =
      "cd '" + folder.string() + "' && " + std::string(KORB_BIN_DIR) + "/korb " + arguments + " 2>&1";
  KorbRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return run;
  }
  std::array<char, 4096> buffer{};
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
    run.output.append(buffer.data(), n);
  }
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string example(const std::string& name) {
  return std::filesystem::absolute(std::filesystem::path(KORB_TEST_FIXTURES) / ".." / ".." / "examples" /
                                   name)
      .string();
}

class TextureLibraryKorb : public testing::Test {
 protected:
  KorbRun render(const std::string& options, const std::string& script) {
    std::ofstream(folder / "render.scr") << script;
    return korbIn(folder.path(), options + " --profile '" + (folder / "profile").string() + "' '" +
                                     example("courtyard.json") + "' render.scr");
  }
  bool rendered() const { return std::filesystem::exists(folder / "courtyard.png"); }

  Korb::Testkit::TempFolder folder;
};

TEST_F(TextureLibraryKorb, AnUnansweredQuestionTakesItsDefaultAndTheRenderGoesOn) {
  const KorbRun run = render("--online", "RENDER\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("[Task dialog Plandor.TorvelinMediumTexNotInstalled]"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Pressed: 1003 Render without the library (default)"), std::string::npos)
      << run.output;
  EXPECT_TRUE(rendered()) << run.output;
}

TEST_F(TextureLibraryKorb, TheScriptAnswersTheQuestion) {
  const KorbRun run = render("--online", "RENDER\n@taskdialog 1002\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Pressed: 1002 Learn more about the image library"), std::string::npos)
      << run.output;
  EXPECT_TRUE(rendered()) << run.output;
}

TEST_F(TextureLibraryKorb, OfflineNothingIsAsked) {
  const KorbRun run = render("", "RENDER\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("TorvelinMediumTex"), std::string::npos) << run.output;
  EXPECT_TRUE(rendered()) << run.output;
}

}  // namespace
