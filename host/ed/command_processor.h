#pragma once
// Runs what is typed at the command line: commands by name, with the host's checks around them.
#include <string>

#include "hostapi/korb_api.h"

namespace Korb {

class KORB_API CommandProcessor {
 public:
  static CommandProcessor& instance();
  // Runs one command line as typed ("_RENDER", ".RENDERWIN", "COMMANDS"); false when no such command
  // runs. Text the command sent for execution runs after it.
  bool runCommand(const std::wstring& typed);
  // Takes lines from the input queue and runs them as commands until the queue is empty or a command
  // asked the host to quit.
  void runQueuedInput();
  bool quitRequested() const { return quit_; }
  void requestQuit() { quit_ = true; }
  void resetQuit() { quit_ = false; }

 private:
  bool runOne(const std::wstring& typed);
  void runPendingStrings();

  short scriptBit() const { return scriptRunning_ ? 4 : 0; }

  bool quit_ = false;
  bool scriptRunning_ = false;
  int depth_ = 0;
};

}  // namespace Korb
