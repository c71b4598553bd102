// korb as a user runs it: arguments, messages for bad files, saving.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/testkit/korb_run.h"
#include "host/testkit/temp_folder.h"

namespace {

using Korb::Testkit::KorbRun;
using Korb::Testkit::runKorb;

// Nothing is kept open: the stream ends with the statement, and korb finds the complete text.
void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

// Every test works in its own temporary folder, and path() gives the full name of a file in it.
class KorbCli : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return (folder_.path() / name).string(); }
  ::Korb::Testkit::TempFolder folder_;
};

TEST_F(KorbCli, ListsTheModuleGroupUntilItIsUnloaded) {
  writeFile(path("list.scr"), "COMMANDS\nMODULES\nUNLOADMODULE\nNyDovrane.oxm\nCOMMANDS\n");
  const KorbRun run = runKorb({path("list.scr")});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Adding or removing a command changes the number in this heading.
  const auto firstList = run.output.find("Group KORB_Dovrane (34 commands)");
  ASSERT_NE(firstList, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("  NySceneOE.dbx"), std::string::npos);
  EXPECT_NE(run.output.find("  nydovrane.crx"), std::string::npos);
  const auto unloaded = run.output.find("NyDovrane.oxm unloaded.");
  ASSERT_NE(unloaded, std::string::npos);
  // Only the text after the unload message counts, since the group stands in the list before it.
  EXPECT_EQ(run.output.find("KORB_Dovrane", unloaded), std::string::npos);
}

TEST_F(KorbCli, BadFilesGetOneLineAndNothingIsWritten) {
  writeFile(path("broken.json"), "{ not json");
  writeFile(path("ok.scr"), "MODULES\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string says;
  };
  // The first two cases pair a bad drawing with a good script, so the message can only be about
  // the drawing. The other two fail with a single argument.
  const Case cases[] = {
      {{path("missing.json"), path("ok.scr")}, "missing.json: no such drawing file"},
      {{path("broken.json"), path("ok.scr")}, "broken.json"},
      {{path("missing.scr")}, "missing.scr: no such script file"},
      {{"--bogus"}, "unknown option --bogus"},
  };
  for (const Case& c : cases) {
    // With --save in front of every case, a file called out.json would betray that korb had gone
    // on to the end.
    std::vector<std::string> arguments{"--save", path("out.json")};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const KorbRun run = runKorb(arguments);
    EXPECT_EQ(run.exitCode, 1) << c.says;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(path("out.json"))) << c.says;
  }
}

TEST_F(KorbCli, SavesTheDrawingAndOpensItAgain) {
  writeFile(path("set.scr"), "SETVAR\nINSUNITS\n4\n");
  // The value 4 leaves this run only through drawing.json, which the second run opens.
  ASSERT_EQ(runKorb({"--save", path("drawing.json"), path("set.scr")}).exitCode, 0);
  ASSERT_TRUE(std::filesystem::exists(path("drawing.json")));
  // The empty answer changes nothing and lets SETVAR finish after showing the value in its prompt.
  writeFile(path("show.scr"), "SETVAR\nINSUNITS\n\n");
  const KorbRun run = runKorb({path("drawing.json"), path("show.scr")});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.output.find("Enter new value for INSUNITS <4>"), std::string::npos) << run.output;
}

}  // namespace
