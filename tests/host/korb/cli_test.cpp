// korb as a user runs it: arguments, messages for bad files, saving, the exit status and its closing
// line, help, the render window's lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/testkit/image_file_reader.h"
#include "host/testkit/korb_run.h"
#include "host/testkit/temp_folder.h"

namespace {

using Korb::Testkit::KorbRun;
using Korb::Testkit::runKorb;

// The temporary stream is closed at the end of the statement, so the text is on disk before korb
// starts. An existing file is replaced.
void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

// GoogleTest builds a new fixture for each test, so each has an empty folder of its own and may
// reuse file names.
class KorbCli : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return (folder_.path() / name).string(); }
  ::Korb::Testkit::TempFolder folder_;
};

TEST_F(KorbCli, ListsTheModuleGroupUntilItIsUnloaded) {
  // UNLOADMODULE takes the line after it as its answer. COMMANDS runs before and after, so one
  // transcript shows both states.
  writeFile(path("list.scr"), "COMMANDS\nMODULES\nUNLOADMODULE\nNyDovrane.oxm\nCOMMANDS\n");
  const KorbRun run = runKorb({path("list.scr")});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The count is part of the text: a command added to the group or taken from it changes this
  // line.
  const auto firstList = run.output.find("Group KORB_Dovrane (34 commands)");
  ASSERT_NE(firstList, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("  NySceneOE.dbx"), std::string::npos);
  EXPECT_NE(run.output.find("  nydovrane.crx"), std::string::npos);
  const auto unloaded = run.output.find("NyDovrane.oxm unloaded.");
  ASSERT_NE(unloaded, std::string::npos);
  // The search starts at the unload message because the first list names the group rightly.
  EXPECT_EQ(run.output.find("KORB_Dovrane", unloaded), std::string::npos);
}

TEST_F(KorbCli, BadFilesGetOneLineAndNothingIsWritten) {
  writeFile(path("broken.json"), "{ not json");
  writeFile(path("ok.scr"), "MODULES\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string says;
  };
  // A drawing goes before the script, so ok.scr in first place is refused as a drawing before
  // broken.json matters. In the last name \xc3 opens a two-byte UTF-8 sequence, but \x28 is a
  // plain parenthesis and cannot continue it.
  const Case cases[] = {
      {{path("missing.json"), path("ok.scr")}, "missing.json: no such drawing file"},
      {{path("broken.json"), path("ok.scr")}, "broken.json"},
      {{path("missing.scr")}, "missing.scr: no such script file"},
      {{"--bogus"}, "unknown option --bogus"},
      {{path("ok.scr"), path("broken.json")}, "ok.scr: not a drawing"},
      {{std::string(path("caf")) + "\xc3\x28.json", path("ok.scr")}, "the name is not UTF-8"},
  };
  for (const Case& c : cases) {
    // Each case asks for a save, so a missing out.json shows that korb stopped before it got that
    // far.
    std::vector<std::string> arguments{"--save", path("out.json")};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const KorbRun run = runKorb(arguments);
    // Refused arguments and files give 1, apart from the bits 2, 4 and 16 that a session's own
    // failures set.
    EXPECT_EQ(run.exitCode, 1) << c.says;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(path("out.json"))) << c.says;
  }
}

// The path is made plain, without the two "..", before it goes to korb as an argument.
std::string example(const std::string& name) {
  return (std::filesystem::path(KORB_TEST_FIXTURES) / ".." / ".." / "examples" / name)
      .lexically_normal()
      .string();
}

// Each kind of failure has its bit in the exit status, and the closing line names what failed.
TEST_F(KorbCli, ExitStatusAndClosingLineTellWhatFailed) {
  struct Case {
    std::string name;
    std::vector<std::string> arguments;  // after the script's path when `script` is given
    std::string script;
    // The bits add up: 2 for a module, 4 for a script line or command, 16 for a file that was not
    // written. A missing module and an unknown command together give 2 | 4 = 6.
    int status;
    std::string closing;  // empty: no closing line
  };
  // The NUL case passes its length, 8 + 9 = 17, since a plain literal would end at "MOD". The
  // bytes \xc0\xae\xc0\xaf are overlong forms of "." and "/", which UTF-8 forbids. The image case
  // renders 16 x 9 without saving, then SAVEIMG aims at a folder that does not exist. In the last
  // case the module comes first in the closing line, as it is loaded before the script runs.
  const Case cases[] = {
      {"clean", {}, "MODULES\n", 0, ""},
      {"unknown command", {}, "MODULES\nFROBNICATE\n", 4, "korb: 1 problem: unknown command FROBNICATE"},
      {"NUL byte", {}, std::string("MODULES\nMOD\0ULES\n", 17), 4, "line 2: it holds a NUL byte"},
      {"not UTF-8", {}, "MODULES\n\xc0\xae\xc0\xaf\n", 4, "line 2: it is not UTF-8"},
      {"module",
       {"--module", path("missing.oxm")},
       "MODULES\n",
       2,
       "korb: 1 problem: missing.oxm not loaded"},
      {"image",
       {example("courtyard.json")},
       "-RENDER\n\n\n16\n9\nN\nSAVEIMG\n" + path("no-folder") + "/x.png\n",
       16,
       "korb: 1 problem: image not written"},
      {"drawing", {"--save", path("no-folder") + "/d.json"}, "MODULES\n", 16, "drawing not saved"},
      {"two",
       {"--module", path("gone.oxm")},
       "FOO\n",
       2 | 4,
       "korb: 2 problems: gone.oxm not loaded; unknown command FOO"},
  };
  for (const Case& c : cases) {
    writeFile(path("case.scr"), c.script);
    std::vector<std::string> arguments = c.arguments;
    // The script goes last, after the options and the drawing that a case brings along.
    arguments.push_back(path("case.scr"));
    const KorbRun run = runKorb(arguments, folder_.path());
    EXPECT_EQ(run.exitCode, c.status) << c.name << "\n" << run.output;
    if (c.closing.empty()) {
      // A clean run must not speak of a problem anywhere, not just at its end.
      EXPECT_EQ(run.output.find("problem"), std::string::npos) << c.name << "\n" << run.output;
    } else {
      EXPECT_NE(run.output.find(c.closing), std::string::npos) << c.name << "\n" << run.output;
    }
  }
}

TEST_F(KorbCli, HelpExplainsEachOptionAndTheScriptAndExitsZero) {
  const KorbRun run = runKorb({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  // The parts are looked for one by one, so their order and the text between them are free to
  // change.
  for (const char* part :
       {"usage: korb", "--module PATH", "--profile DIR", "--save PATH", "--online", "--version", "@dialog",
        "@file", "@msgbox", "@taskdialog", "Exit status", "16 an"}) {
    EXPECT_NE(run.output.find(part), std::string::npos) << part << "\n" << run.output;
  }
  const KorbRun version = runKorb({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_NE(version.output.find("korb "), std::string::npos) << version.output;
  EXPECT_NE(version.output.find("NyDovrane.oxm: built for host interface 24.0"), std::string::npos)
      << version.output;
}

// In a log the render shows a line at each tenth and one line with its outcome; SAVEIMG writes the
// render window's image.
TEST_F(KorbCli, RenderProgressInALogAndTheRenderWindowsImage) {
  // The blank line takes the default of the first prompt; W, 200, 100, Y and out.png answer the
  // others. SAVEIMG then writes the same render again from the window.
  writeFile(path("render.scr"), "-RENDER\n\nW\n200\n100\nY\nout.png\nSAVEIMG\nagain.bmp\n");
  // The script names its images without a folder, so korb is run in the test's folder, where they
  // are read back below.
  const KorbRun run = runKorb({example("courtyard.json"), path("render.scr")}, folder_.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // One line in each tenth, in order: 10 to 19 percent, 20 to 29, ... 100.
  std::vector<int> tenths;
  std::size_t at = 0;
  for (std::size_t found; (found = run.output.find("\nRendering: ", at)) != std::string::npos;
       at = found + 1) {
    // The text searched for is 12 characters long with its line break, so the number starts at
    // found + 12. stoi stops at the first character that is no digit, and the division leaves the
    // tenth: 14 gives 1, 100 gives 10. Two lines in one tenth, or a tenth left out, would spoil
    // the list.
    tenths.push_back(std::stoi(run.output.substr(found + 12)) / 10);
  }
  EXPECT_EQ(tenths, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << run.output;
  // After the loop, at stands just past the start of the last progress line, so the outcome is
  // found only if it comes after all of them.
  const std::size_t outcome = run.output.find("\nRender finished: 200 x 100 in ", at);
  ASSERT_NE(outcome, std::string::npos) << run.output;
  // The time differs from run to run, so the text before it and the text after it are searched for
  // separately.
  EXPECT_NE(run.output.find(" s, saved as out.png.\n", outcome), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("The rendered image was saved as again.bmp."), std::string::npos) << run.output;
  // The window's pixels are the render's, the right way up: both files hold the same picture.
  Korb::Testkit::ReadImage saved;
  Korb::Testkit::ReadImage kept;
  std::string error;
  ASSERT_TRUE(Korb::Testkit::readImageFile(path("out.png"), saved, error)) << error;
  ASSERT_TRUE(Korb::Testkit::readImageFile(path("again.bmp"), kept, error)) << error;
  ASSERT_EQ(kept.width, 200);
  ASSERT_EQ(kept.height, 100);
  // Steps of 7 and 11 take 15 rows and 19 columns, 285 pixels spread over the picture. PNG and BMP
  // both keep colours exactly here, so the values must be equal, not merely close. A flipped or
  // shifted picture would differ.
  for (int y = 0; y < kept.height; y += 7) {
    for (int x = 0; x < kept.width; x += 11) {
      for (int channel = 0; channel < 3; ++channel) {
        ASSERT_EQ(kept.pixel(x, y)[channel], saved.pixel(x, y)[channel]) << x << "," << y;
      }
    }
  }
}

// An answer line comes before what it causes (the nested dialog), and OK lists what changed.
TEST_F(KorbCli, TranscriptAroundANestedDialog) {
  // The order of the lines matters: 17 answers the selection that pressing 6002 starts, the next
  // two lines fill in and close the nested dialog, and 6017 belongs to the outer one again. After
  // its OK the last three lines answer the Save As dialog.
  writeFile(path("anipath.scr"),
            "ANIPATH\n@dialog 6002 press\n17\n@dialog 6037 text Drive\n@dialog ok\n@dialog 6017 text 12\n"
            "@dialog ok\n@dialog 1101 text clip\n@dialog 1103 choose 160 x 120\n@dialog ok\n");
  const KorbRun run = runKorb({example("motion-path.json"), path("anipath.scr")}, folder_.path());
  const std::string& out = run.output;
  const std::size_t press = out.find("  > 6002 press\n");
  const std::size_t pick = out.find("Select path: 17\n");
  const std::size_t nested = out.find("[Dialog 6003] Path Name\n");
  const std::size_t nestedClosed = out.find("  Closed: OK, with\n    edit 6037: \"Drive\"\n");
  const std::size_t frames = out.find("  > 6017 text 12\n");
  // npos is the largest size_t, so a text missing in the middle fails the comparison in which it
  // stands on the left. If the last one is missing, the search that starts from it finds nothing
  // either and its ASSERT fails.
  ASSERT_NE(press, std::string::npos) << out;
  EXPECT_LT(press, pick) << out;
  EXPECT_LT(pick, nested) << out;
  EXPECT_LT(nested, nestedClosed) << out;
  EXPECT_LT(nestedClosed, frames) << out;
  // The nested dialog closes with the same words, so the search starts after the first line meant
  // for the outer dialog.
  const std::size_t outerClosed = out.find("  Closed: OK, with\n", frames);
  ASSERT_NE(outerClosed, std::string::npos) << out;
  // The name typed in the nested dialog has reached the outer dialog's combo box.
  EXPECT_NE(out.find("    combo 6003: \"Drive\"", outerClosed), std::string::npos) << out;
  EXPECT_NE(out.find("    edit 6017: \"12\"", outerClosed), std::string::npos) << out;
  EXPECT_NE(out.find("[Dialog 1100] Save As"), std::string::npos) << out;
  EXPECT_EQ(run.exitCode, 0) << out;
}

// A dialog line that cannot be read is skipped with the reason, and the dialog takes the next.
TEST_F(KorbCli, DialogLinesThatCannotBeReadSayWhy) {
  // Six lines that fail in different ways: no control, a word for a control, no action, an unknown
  // action, a negative index and a slider position far out of range. The cancel at the end is the
  // only good one.
  writeFile(path("lines.scr"),
            "ANIPATH\n@dialog\n@dialog abc\n@dialog 6015\n@dialog 6015 frob\n@dialog 6021 index -1\n"
            "@dialog 6016 slide 1e99\n@dialog cancel\n");
  const KorbRun run = runKorb({example("motion-path.json"), path("lines.scr")}, folder_.path());
  for (const char* line : {"\"@dialog\" is skipped: it names no control",
                           "\"@dialog abc\" is skipped: ", "\"@dialog 6015\" is skipped: no action follows",
                           "\"@dialog 6015 frob\" is skipped: ", "\"@dialog 6021 index -1\" is skipped: ",
                           "\"@dialog 6016 slide 1e99\" is skipped: "}) {
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  }
  // The cancel is echoed as a press of button 2, the standard Cancel. It shows that the dialog was
  // still open and reading after all six skipped lines.
  EXPECT_NE(run.output.find("  > 2 press\n  Closed: Cancel\n"), std::string::npos) << run.output;
}

// The tools take no options: a word like one is refused, not taken as the file to write.
TEST_F(KorbCli, TheToolsRefuseWhatTheyDoNotKnow) {
  const std::string tools = std::string(KORB_BIN_DIR) + "/../tools/";
  for (const std::string& tool : {std::string("korb-make-courtyard"), std::string("korb-rescomp")}) {
    std::string output;
    const int status = Korb::Testkit::runProgram({tools + tool, "--bogus"}, output, {folder_.path(), true});
    EXPECT_NE(status, 0) << tool;
    EXPECT_NE(output.find("usage: " + tool), std::string::npos) << output;
    // A tool that took the word for its output name would have left a file called --bogus in the
    // folder it was run in.
    EXPECT_FALSE(std::filesystem::exists(path("--bogus"))) << tool;
  }
}

TEST_F(KorbCli, TheHostsSceneEnablerStays) {
  // MODULES runs after the refusal, because the message alone would not prove that the module is
  // still loaded.
  writeFile(path("unload.scr"), "UNLOADMODULE\nNySceneOE.dbx\nMODULES\n");
  const KorbRun run = runKorb({path("unload.scr")});
  EXPECT_NE(run.output.find("NySceneOE.dbx is part of the host and cannot be unloaded."), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Loaded modules:\n  NySceneOE.dbx\n"), std::string::npos) << run.output;
}

TEST_F(KorbCli, AMessageEndsItsLineBeforeThePrompt) {
  // 5000 is above the limit of 4096, so the width is refused, and ^C then gives up the command
  // instead of answering again.
  writeFile(path("width.scr"), "-RENDER\n\n\n5000\n^C\n");
  const KorbRun run = runKorb({example("courtyard.json"), path("width.scr")}, folder_.path());
  const std::size_t message = run.output.find("Value must be between 1 and 4096.");
  ASSERT_NE(message, std::string::npos) << run.output;
  // The message has 33 characters; the 34th must be the line break, or the next prompt would
  // follow on the same line.
  EXPECT_EQ(run.output.compare(message, 34, "Value must be between 1 and 4096.\n"), 0) << run.output;
}

TEST_F(KorbCli, SavesTheDrawingAndOpensItAgain) {
  writeFile(path("set.scr"), "SETVAR\nINSUNITS\n4\n");
  // The first run has no drawing argument and saves what the script set, so the second can know
  // the value only from the file.
  ASSERT_EQ(runKorb({"--save", path("drawing.json"), path("set.scr")}).exitCode, 0);
  ASSERT_TRUE(std::filesystem::exists(path("drawing.json")));
  // The blank line keeps the value as it is; the test needs only the prompt that shows it.
  writeFile(path("show.scr"), "SETVAR\nINSUNITS\n\n");
  const KorbRun run = runKorb({path("drawing.json"), path("show.scr")});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.output.find("Enter new value for INSUNITS <4>"), std::string::npos) << run.output;
}

}  // namespace
