#pragma once
// korb run from a test as a user runs it: the built program with its arguments, in a folder, its
// standard output and error read together. Tests define KORB_BIN_DIR, korb's folder.
#include <filesystem>
#include <string>
#include <vector>

#include "host/testkit/program_run.h"

namespace Korb::Testkit {

struct KorbRun {
  int exitCode = -1;
  std::string output;
};

inline KorbRun runKorb(std::vector<std::string> arguments, const std::filesystem::path& folder = {}) {
  arguments.insert(arguments.begin(), std::string(KORB_BIN_DIR) + "/korb");
  KorbRun run;
  run.exitCode = runProgram(arguments, run.output, {folder, true});
  return run;
}

}  // namespace Korb::Testkit
