#pragma once
// korb run from a test as a user runs it: the built program with its arguments, in a folder, its
// standard output and error read together, with a profile folder of its own unless the arguments
// name one, and the example files it is run on. Tests define KORB_BIN_DIR, korb's folder, and
// KORB_TEST_FIXTURES, whose grandparent holds examples/.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/testkit/program_run.h"
#include "host/testkit/temp_folder.h"

namespace Korb::Testkit {

struct KorbRun {
  int exitCode = -1;
  std::string output;
};

inline KorbRun runKorb(std::vector<std::string> arguments, const std::filesystem::path& folder = {}) {
  // korb's default profile folder is the user's, shared by every test program running beside this
  // one: what a run leaves there (a dialog's place, a hidden dialog) would reach the others.
  const TempFolder profile;
  if (std::find(arguments.begin(), arguments.end(), "--profile") == arguments.end()) {
    arguments.insert(arguments.begin(), {"--profile", profile.path().string()});
  }
  arguments.insert(arguments.begin(), std::string(KORB_BIN_DIR "/korb"));
  KorbRun run;
  run.exitCode = runProgram(arguments, run.output, {folder, true});
  return run;
}

// A file of the repository's examples/ folder.
inline std::string exampleFile(const std::string& name) {
  return std::filesystem::absolute(std::filesystem::path(KORB_TEST_FIXTURES) / ".." / ".." / "examples" /
                                   name)
      .string();
}

}  // namespace Korb::Testkit
