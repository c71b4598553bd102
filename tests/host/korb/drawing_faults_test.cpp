// korb with drawings and values that are wrong: the session goes on, says why, and saves what it has.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/testkit/korb_run.h"
#include "host/testkit/temp_folder.h"

namespace {

using Korb::Testkit::KorbRun;
using Korb::Testkit::readTextFile;
using Korb::Testkit::runKorb;
using Korb::Testkit::writeTextFile;

// The path keeps its ".." parts, which the file system resolves when a file is opened.
const std::filesystem::path kExamples = std::filesystem::path(KORB_TEST_FIXTURES) / ".." / ".." / "examples";

class KorbDrawingFaults : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  Korb::Testkit::TempFolder folder_;
};

TEST_F(KorbDrawingFaults, AnOpenThatFailsEndsOnlyThatCommand) {
  // 1e999 is a well-formed JSON number but far above the largest double, about 1.8e308. The file
  // therefore parses as JSON and is refused for this one value.
  writeTextFile(path("huge.json"),
                "{\"format\":\"korb-drawing\",\"version\":1,\"header\":"
                "{\"CAMERAHEIGHT\":[\"real\",1e999]}}");
  // SETVAR follows the failed OPEN, so its prompt and the saved value prove that the session went
  // on with the drawing it had.
  writeTextFile(path("open.scr"), "OPEN\n" + path("huge.json") + "\nSETVAR\nINSUNITS\n4\n");
  const KorbRun run = runKorb({"--save", path("out.json"), path("open.scr")});
  // An OPEN that fails inside a script leaves the exit status at 0.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Cannot open " + path("huge.json") +
                            ": header value \"CAMERAHEIGHT\": the number 1e999 is out of range\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Enter new value for INSUNITS"), std::string::npos) << run.output;
  EXPECT_NE(readTextFile(path("out.json")).find("\"INSUNITS\": [\"short\",4]"), std::string::npos);
}

TEST_F(KorbDrawingFaults, SetvarRefusesRealsThatAreNotFinite) {
  std::string script;
  // Overflow in both directions, NaN, infinity, and a NaN hidden among the parts of a point.
  for (const char* value : {"1e999", "-1e999", "NaN", "inf", "0,nan,0"}) {
    script += std::string("SETVAR\nCAMERAHEIGHT\n") + value + "\n";
  }
  writeTextFile(path("set.scr"), script + "SETVAR\nCAMERAHEIGHT\n2.5\n");
  const KorbRun set = runKorb({"--save", path("d.json"), path("set.scr")});
  ASSERT_EQ(set.exitCode, 0) << set.output;
  std::size_t refusals = 0;
  for (std::size_t at = set.output.find("Invalid value."); at != std::string::npos;
       at = set.output.find("Invalid value.", at + 1)) {
    ++refusals;
  }
  // Exactly five also shows that a refusal ends the command: if it asked again, the next SETVAR
  // line would be taken as an answer and refused too.
  EXPECT_EQ(refusals, 5u) << set.output;
  writeTextFile(path("show.scr"), "SETVAR\nCAMERAHEIGHT\n\n");
  const KorbRun show = runKorb({path("d.json"), path("show.scr")});
  // The good value given last was stored, written to the file and read back, and is shown with
  // four decimals.
  EXPECT_NE(show.output.find("Enter new value for CAMERAHEIGHT <2.5000>"), std::string::npos) << show.output;
}

TEST_F(KorbDrawingFaults, OpeningTellsOfFieldsNoClassKnows) {
  // The untouched drawing has to open without a warning first, or the one below would prove
  // nothing.
  const KorbRun clean = runKorb({(kExamples / "courtyard.json").string()});
  EXPECT_EQ(clean.output.find("Warning"), std::string::npos) << clean.output;

  std::string text = readTextFile(kExamples / "courtyard.json");
  const std::string::size_type at = text.find("\"intensity\"");
  ASSERT_NE(at, std::string::npos);
  // Eleven characters are the nine letters and both quotes. Only the first such field in the file
  // is misspelt.
  text.replace(at, 11, "\"intensty\"");
  writeTextFile(path("misspelt.json"), text);
  const KorbRun run = runKorb({path("misspelt.json")});
  EXPECT_EQ(run.exitCode, 0);
  // The number 27 is that of the object holding the first intensity in courtyard.json, so a change
  // to the example can move it. The unknown field only warns, and the exit status stays 0.
  EXPECT_NE(run.output.find("Warning: " + path("misspelt.json") +
                            ": object 27 (NyDbLight): unknown field "
                            "\"intensty\" of NyDbLight\n"),
            std::string::npos)
      << run.output;
}

}  // namespace
