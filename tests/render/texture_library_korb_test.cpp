// A render through korb on a host that could download the texture library: the script answers the
// library's question or leaves it to its default, and the render goes on either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/testkit/korb_run.h"
#include "host/testkit/temp_folder.h"

namespace {

using Korb::Testkit::exampleFile;
using Korb::Testkit::KorbRun;

class TextureLibraryKorb : public testing::Test {
 protected:
  // Runs korb with the test's folder as working folder, so render.scr is found by its bare name
  // and the picture lands there. The profile also lies in that folder, which keeps settings of one
  // test away from the next.
  KorbRun render(const std::vector<std::string>& options, const std::string& script) {
    // The stream is a temporary that closes at the end of the statement, so the script is complete
    // on disk before korb starts.
    std::ofstream(folder / "render.scr") << script;
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"--profile", (folder / "profile").string(),
                                       exampleFile("courtyard.json"), "render.scr"});
    return Korb::Testkit::runKorb(arguments, folder.path());
  }
  // The picture takes its name from the drawing, courtyard.json.
  bool rendered() const { return std::filesystem::exists(folder / "courtyard.png"); }

  Korb::Testkit::TempFolder folder;
};

TEST_F(TextureLibraryKorb, AnUnansweredQuestionTakesItsDefaultAndTheRenderGoesOn) {
  // The script has no answer line, so the dialog must fall back to its default, 1003.
  const KorbRun run = render({"--online"}, "RENDER\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("[Task dialog Plandor.TorvelinMediumTexNotInstalled]"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Pressed: 1003 Render without the library (default)"), std::string::npos)
      << run.output;
  EXPECT_TRUE(rendered()) << run.output;
}

TEST_F(TextureLibraryKorb, TheScriptAnswersTheQuestion) {
  // The answer stands on the line after the command whose dialog it answers.
  const KorbRun run = render({"--online"}, "RENDER\n@taskdialog 1002\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Pressed: 1002 Learn more about the image library"), std::string::npos)
      << run.output;
  // Nothing opens: the command line says which page would have.
  EXPECT_NE(run.output.find("[Shell] asked to open http"), std::string::npos) << run.output;
  EXPECT_TRUE(rendered()) << run.output;
}

TEST_F(TextureLibraryKorb, DownloadSaysWhatWasAsked) {
  const KorbRun run = render({"--online"}, "RENDER\n@taskdialog 1001\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("[Texture library] download started (the stand-in host downloads nothing)"),
            std::string::npos)
      << run.output;
}

TEST_F(TextureLibraryKorb, OfflineNothingIsAsked) {
  // Without the --online option the host counts as offline.
  const KorbRun run = render({}, "RENDER\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // This part of the name is common to the library's three dialogs, so none of them can slip
  // through.
  EXPECT_EQ(run.output.find("TorvelinMediumTex"), std::string::npos) << run.output;
  EXPECT_TRUE(rendered()) << run.output;
}

}  // namespace
